#include "debugger/batch/ActionScriptText.h"

#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf16LittleEndian(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text; // as the code page writes it; "?" for what it cannot show
    uint32_t refusedLine;
};

} // namespace

// Lines are counted as the file shows them (CR LF, LF and CR each end one),
// blank ones included, and every line end is kept as it stands.
TEST(ActionScriptText, ConvertsMarkedScriptsLineByLine) {
    ASSERT_EQ(1252u, GetACP()) << "the cases are written for the Western code page";
    const DecodeCase cases[] = {
        {"NoMarkIsTakenAsItStands", "a\xE9\r\n\xC3\xA9", "a\xE9\r\n\xC3\xA9", 0},
        {"Utf8",
         "\xEF\xBB\xBF"
         "a\xC3\xA9\rb\n\r\nc",
         "a\xE9\rb\n\r\nc", 0},
        {"Utf8OnlyTheMark", "\xEF\xBB\xBF", "", 0},
        {"Utf8NotInTheCodePage",
         "\xEF\xBB\xBF"
         "a\r\rb\r\n\xE4\xB8\xAD\nc\xE4\xB8\xAD",
         "a\r\rb\r\n?\nc?", 4},
        {"Utf8Malformed",
         "\xEF\xBB\xBF"
         "a\n\nb\xFF",
         "a\n\nb?", 3},
        {"Utf16", Utf16LittleEndian(L"x\u00E9\r\n\u4E2D"), "x\xE9\r\n?", 2},
        {"Utf16BigEndian", "\xFE\xFF" + std::string("\0a\0\xE9\0\n", 6), "a\xE9\n", 0},
        {"Utf16HalfACharacter", Utf16LittleEndian(L"a\rb") + "c", "a\rb", 2},
    };
    for (const DecodeCase& c : cases) {
        ActionScriptText decoded = DecodeActionScript(c.bytes);
        EXPECT_EQ(c.text, decoded.text) << c.name;
        EXPECT_EQ(c.refusedLine, decoded.refusedLine) << c.name;
        EXPECT_EQ(c.refusedLine == 0, decoded.refusal.empty()) << c.name;
    }
}
