#include "foundation/RegisterDocumentType.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

class RegisterDocumentTypeTest : public TestRegistryKey {
protected:
    HKEY Root() {
        if (!root.IsOpen())
            root = OpenRegistryKey(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS);
        return root.Get();
    }
    std::string Default(const std::string& relative) {
        DWORD type = 0;
        std::string data;
        if (!GetRaw(relative, nullptr, type, data) || type != REG_SZ)
            return "<none>";
        EXPECT_FALSE(data.empty());
        EXPECT_EQ('\0', data.back()); // written with the NUL
        return data.substr(0, data.size() - 1);
    }
    void TearDown() override {
        root.Close();
        TestRegistryKey::TearDown();
    }
    RegistryKey root;
};

TEST_F(RegisterDocumentTypeTest, WritesTheFullLayoutWithDde) {
    RegisterDocumentTypeUnder(Root(), ".kvt", "Korvane.Test", "Test Document", "C:\\Program Files\\Kv\\kv.exe",
                              "text/x-kvt", "2", true);
    EXPECT_EQ("Test Document", Default("Korvane.Test"));
    // The path holds a blank: unquoted, the shell would start "C:\Program".
    EXPECT_EQ("\"C:\\Program Files\\Kv\\kv.exe\" /dde", Default("Korvane.Test\\shell\\open\\command"));
    EXPECT_EQ("[open(\"%1\")]", Default("Korvane.Test\\shell\\open\\ddeexec"));
    EXPECT_EQ("C:\\Program Files\\Kv\\kv.exe,2", Default("Korvane.Test\\DefaultIcon"));
    DWORD type = 0;
    std::string data;
    ASSERT_TRUE(GetRaw("Korvane.Test", "EditFlags", type, data));
    EXPECT_EQ(DWORD(REG_BINARY), type);
    EXPECT_EQ(std::string("\x00\x00\x01\x00", 4), data);
    ASSERT_TRUE(GetRaw(".kvt", "Content Type", type, data));
    EXPECT_EQ("text/x-kvt", data.substr(0, data.find('\0')));
    ASSERT_TRUE(GetRaw("MIME\\Database\\Content Type\\text/x-kvt", "Extension", type, data));
    EXPECT_EQ(".kvt", data.substr(0, data.find('\0')));
    EXPECT_EQ("<none>", Default(".kvt"));
}

TEST_F(RegisterDocumentTypeTest, WithoutDdeOrOptionalParts) {
    RegisterDocumentTypeUnder(Root(), ".kvt", "Korvane.Test", "Test Document", "C:\\kv.exe", nullptr, nullptr, false);
    EXPECT_EQ("\"C:\\kv.exe\" \"%1\"", Default("Korvane.Test\\shell\\open\\command"));
    EXPECT_FALSE(KeyExists("Korvane.Test\\shell\\open\\ddeexec"));
    EXPECT_FALSE(KeyExists("Korvane.Test\\DefaultIcon"));
    EXPECT_FALSE(KeyExists(".kvt"));
    EXPECT_FALSE(KeyExists("MIME"));
}

TEST_F(RegisterDocumentTypeTest, EditFlagsKeptWhenBinaryReplacedOtherwise) {
    struct Case {
        const char* name;
        DWORD type;
        std::string existing;
        std::string expected;
    } cases[] = {
        {"binary kept", REG_BINARY, std::string("\x05\x06", 2), std::string("\x05\x06", 2)},
        {"dword replaced", REG_DWORD, std::string("\x05\x00\x00\x00", 4), std::string("\x00\x00\x01\x00", 4)},
        {"long binary replaced", REG_BINARY, std::string(8, '\x07'), std::string("\x00\x00\x01\x00", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRaw("Korvane.Test", "EditFlags", c.type, c.existing.data(), static_cast<DWORD>(c.existing.size()));
        RegisterDocumentTypeUnder(Root(), ".kvt", "Korvane.Test", "Test", "C:\\kv.exe", nullptr, nullptr, false);
        DWORD type = 0;
        std::string data;
        ASSERT_TRUE(GetRaw("Korvane.Test", "EditFlags", type, data));
        EXPECT_EQ(DWORD(REG_BINARY), type);
        EXPECT_EQ(c.expected, data);
    }
}
