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

TEST(RegistryImportFileTest, ReadsTheTargetOfEachNotation) {
    struct Case {
        const char* key;
        const char* data;
        bool remove;
        bool readable;
        const char* root;
        const char* subkey;
        const char* valueName;
        uint32_t type;
        std::string bytes;
    };
    const Case cases[] = {
        {"[HKEY_CURRENT_USER\\A B\\C]", "\"Name\"=\"a \\\"b\\\" \\\\c\"", false, true, "HKEY_CURRENT_USER", "A B\\C",
         "Name", 1, "a \"b\" \\c"},
        {"HKEY_LOCAL_MACHINE\\K", "@=\"\"", false, true, "HKEY_LOCAL_MACHINE", "K", "", 1, ""},
        {"[HKEY_USERS\\K]", "\"D\"=dword:0000002A", false, true, "HKEY_USERS", "K", "D", 4, std::string("*\0\0\0", 4)},
        {"[HKEY_USERS\\K]", "\"D\" = DWORD:ffffffff", false, true, "HKEY_USERS", "K", "D", 4, "\xff\xff\xff\xff"},
        {"[HKEY_USERS\\K]", "\"B\"=hex:01, 02,ff", false, true, "HKEY_USERS", "K", "B", 3, "\x01\x02\xff"},
        {"[HKEY_USERS\\K]", "\"E\"=hex(2):41,00", false, true, "HKEY_USERS", "K", "E", 2, std::string("A\0", 2)},
        {"[HKEY_USERS\\K]", "\"E\"=hex:", false, true, "HKEY_USERS", "K", "E", 3, ""},
        {"[HKEY_USERS]", "\"N\"", true, true, "HKEY_USERS", "", "N", 0, ""},
        {"[HKEY_USERS\\K]", "@", true, true, "HKEY_USERS", "K", "", 0, ""},
        // Notations the registry editor would not import.
        {"[HKEY_USERS\\K]", "\"N\"=bogus:1", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=dword:123456789", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=dword:", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=hex:1,2", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"open", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"v\" tail", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "\"N\"=\"v\"", true, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K]", "N=\"v\"", false, false, "", "", "", 0, ""},
        {"[HKEY_USERS\\K", "\"N\"=\"v\"", false, false, "", "", "", 0, ""},
        {"[]", "\"N\"=\"v\"", false, false, "", "", "", 0, ""},
    };
    for (const Case& c : cases) {
        RegistryImportTarget target;
        const bool readable = ReadRegistryImportTarget(c.key, c.data, c.remove, target);
        EXPECT_EQ(c.readable, readable) << c.key << " " << c.data;
        if (!readable || !c.readable)
            continue;
        EXPECT_EQ(c.root, target.rootName) << c.data;
        EXPECT_EQ(c.subkey, target.subkey) << c.data;
        EXPECT_EQ(c.valueName, target.valueName) << c.data;
        if (!c.remove) {
            EXPECT_EQ(c.type, target.type) << c.data;
            EXPECT_EQ(c.bytes, target.bytes) << c.data;
        }
    }
}
