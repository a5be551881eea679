#include "action/RegistryImportFile.h"

#include <gtest/gtest.h>

#include <string>

TEST(RegistryImportFileTest, HoldsOneKeyAndOneValueLine) {
    EXPECT_EQ("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A B]\r\n\"N m\"=\"v w\"\r\n",
              RegistryImportText("[HKEY_CURRENT_USER\\A B]", "\"N m\"=\"v w\"", false));
    EXPECT_EQ("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"Name\"=-\r\n",
              RegistryImportText("[HKEY_LOCAL_MACHINE\\K]", "\"Name\"", true));
}

TEST(RegistryImportFileTest, LineBreaksAndNulAreFound) {
    struct Case {
        std::string text;
        bool holds;
    };
    const Case cases[] = {
        {"", false},
        {"[HKEY_CURRENT_USER\\K] \"N\"=\"v\"", false},
        {"\"N\"=\"v\r\"", true},
        {"\"N\"=\"v\n[HKEY_LOCAL_MACHINE\\Other]\"", true},
        {std::string("\"N\"=\"v\0w\"", 9), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.holds, HoldsLineBreakOrNul(c.text)) << c.text;
}

// The notation as the registry editor reads it: what each pair of lines
// leaves behind, or why the editor would not import it.
TEST(RegistryImportFileTest, ReadsTheEffectOfEachNotation) {
    const RegistryImportEffect::Kind write = RegistryImportEffect::WriteValue;
    const RegistryImportEffect::Kind deleteValue = RegistryImportEffect::DeleteValue;
    const RegistryImportEffect::Kind deleteKey = RegistryImportEffect::DeleteKey;
    struct Case {
        const char* key;
        const char* data;
        bool remove;
        bool readable;
        RegistryImportEffect::Kind kind;
        const char* root;
        const char* subkey;
        const char* valueName;
        uint32_t type;
        std::string bytes;
    };
    const Case cases[] = {
        {"[HKEY_CURRENT_USER\\A B\\C]", "\"Name\"=\"a \\\"b\\\" \\\\c\"", false, true, write, "HKEY_CURRENT_USER",
         "A B\\C", "Name", 1, "a \"b\" \\c"},
        {"[HKEY_LOCAL_MACHINE\\K]", "@=\"\"", false, true, write, "HKEY_LOCAL_MACHINE", "K", "", 1, ""},
        {"[HKEY_USERS\\K]", "\"D\"=dword:0000002A", false, true, write, "HKEY_USERS", "K", "D", 4,
         std::string("*\0\0\0", 4)},
        {"[HKEY_USERS\\K]", "\"D\" = dword: ffffffff ;all", false, true, write, "HKEY_USERS", "K", "D", 4,
         "\xff\xff\xff\xff"},
        {"[HKEY_USERS\\K]", "\"B\"=hex:01, 02,ff", false, true, write, "HKEY_USERS", "K", "B", 3, "\x01\x02\xff"},
        {"[HKEY_USERS\\K]", "\"B\"=hex:1,a,", false, true, write, "HKEY_USERS", "K", "B", 3, "\x01\x0a"},
        {"[HKEY_USERS\\K]", "\"E\"=hex(2):41,00", false, true, write, "HKEY_USERS", "K", "E", 2, std::string("A\0", 2)},
        {"[HKEY_USERS\\K]", "\"E\"=hex:", false, true, write, "HKEY_USERS", "K", "E", 3, ""},
        {"[HKEY_USERS\\K]", "\"S\"=\"x\\\\y\";note", false, true, write, "HKEY_USERS", "K", "S", 1, "x\\y"},
        // Types of more than one digit, and none.
        {"[HKEY_USERS\\K]", "\"Q\"=hex(b):01,02,03,04,05,06,07,08", false, true, write, "HKEY_USERS", "K", "Q", 11,
         "\x01\x02\x03\x04\x05\x06\x07\x08"},
        {"[HKEY_USERS\\K]", "\"M\"=hex(07):61,00,00", false, true, write, "HKEY_USERS", "K", "M", 7,
         std::string("a\0\0", 3)},
        {"[HKEY_USERS\\K]", "\"T\"=hex(100):01", false, true, write, "HKEY_USERS", "K", "T", 0x100, "\x01"},
        {"[HKEY_USERS\\K]", "\"T\"=hex(FFFFFFFF):01", false, true, write, "HKEY_USERS", "K", "T", 0xffffffff, "\x01"},
        {"[HKEY_USERS\\K]", "\"N\"=hex():01", false, true, write, "HKEY_USERS", "K", "N", 0, "\x01"},
        // Deletions: of a value, given to a write as well, and of a whole key.
        {"[HKEY_USERS]", "\"N\"", true, true, deleteValue, "HKEY_USERS", "", "N", 0, ""},
        {"[HKEY_USERS\\K]", "@", true, true, deleteValue, "HKEY_USERS", "K", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\" = - ;gone", false, true, deleteValue, "HKEY_USERS", "K", "N", 0, ""},
        {"[-HKEY_USERS\\K\\L]", "\"N\"=\"v\"", false, true, deleteKey, "HKEY_USERS", "K\\L", "", 0, ""},
        {"[-HKEY_USERS\\K]", "\"N\"", true, true, deleteKey, "HKEY_USERS", "K", "", 0, ""},
        // Text after the last "]" is no part of the key; a final "\" is dropped.
        {"[HKEY_USERS\\K] note", "\"N\"=\"v\"", false, true, write, "HKEY_USERS", "K", "N", 1, "v"},
        {"[HKEY_USERS\\K]]", "\"N\"=\"v\"", false, true, write, "HKEY_USERS", "K]", "N", 1, "v"},
        {"[hkey_users\\K\\]", "\"N\"=\"v\"", false, true, write, "hkey_users", "K", "N", 1, "v"},
        {"[hkey_users\\K\\\\\\]", "\"N\"=\"v\"", false, true, write, "hkey_users", "K", "N", 1, "v"},
        // Notations the registry editor would not import.
        {"[HKEY_USERS\\K]", "\"N\"=bogus:1", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=DWORD:1", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=dword:123456789", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=dword:", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=dword:1 x", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=hex:01 ,02", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=hex:01,,02", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=hex:01,02x", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=hex(123456789):01", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=hex(2) :01", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=HEX:01", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"open", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"v\" tail", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"tab\\t\"", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"line\\nbreak\"", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\\n\"=\"v\"", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=- tail", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"v\"", true, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "N=\"v\"", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\K", "\"N\"=\"v\"", false, false, write, "", "", "", 0, ""},
        {"HKEY_USERS\\K", "\"N\"=\"v\"", false, false, write, "", "", "", 0, ""},
        {"[HKCU\\K]", "\"N\"=\"v\"", false, false, write, "", "", "", 0, ""},
        {"[ -HKEY_USERS\\K]", "\"N\"=\"v\"", false, false, write, "", "", "", 0, ""},
        {"[HKEY_USERS\\\\K]", "\"N\"=\"v\"", false, false, write, "", "", "", 0, ""},
        {"[-HKEY_USERS]", "\"N\"=\"v\"", false, false, write, "", "", "", 0, ""},
        {"[]", "\"N\"=\"v\"", false, false, write, "", "", "", 0, ""},
    };
    for (const Case& c : cases) {
        RegistryImportEffect effect;
        std::string why;
        const bool readable = ReadRegistryImport(c.key, c.data, c.remove, effect, why);
        EXPECT_EQ(c.readable, readable) << c.key << " " << c.data << ": " << why;
        EXPECT_EQ(readable, why.empty()) << c.key << " " << c.data;
        if (!readable || !c.readable)
            continue;
        EXPECT_EQ(c.kind, effect.kind) << c.key << " " << c.data;
        EXPECT_EQ(c.root, effect.rootName) << c.data;
        EXPECT_EQ(c.subkey, effect.subkey) << c.data;
        EXPECT_EQ(c.valueName, effect.valueName) << c.data;
        if (c.kind == write) {
            EXPECT_EQ(c.type, effect.type) << c.data;
            EXPECT_EQ(c.bytes, effect.bytes) << c.data;
        }
    }
}
