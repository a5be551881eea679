#include "foundation/TextConversion.h"

#include "foundation/UnicodeTranscoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Narrow(const CharBuffer& buffer) {
    return std::string(buffer.Begin(), buffer.End());
}
std::wstring Wide(const WideCharBuffer& buffer) {
    return std::wstring(buffer.Begin(), buffer.End());
}

std::string AnsiToUtf8Text(const std::string& ansi) {
    CharBuffer result = AnsiToUtf8(ansi.data(), ansi.data() + ansi.size());
    EXPECT_TRUE(result.IsEmpty() || *result.End() == '\0');
    return Narrow(result);
}
std::string Utf8ToAnsiText(const std::string& utf8) {
    return Narrow(Utf8ToAnsi(utf8.data(), utf8.data() + utf8.size()));
}
} // namespace

TEST(TextConversion, SystemUtf8ConversionIsUsedOnCurrentWindows) {
    EXPECT_TRUE(TextConversion::SystemConvertsUtf8());
}

// The ANSI code page is 1252 where these tests run.
TEST(TextConversion, AnsiAndUtf8ConvertBothWays) {
    struct {
        const char* ansi;
        const char* utf8;
    } const cases[] = {
        {"plain", "plain"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80", "\xE2\x82\xAC"},
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.utf8, AnsiToUtf8Text(c.ansi)) << c.ansi;
        EXPECT_EQ(c.ansi, Utf8ToAnsiText(c.utf8)) << c.ansi;
    }
}

TEST(TextConversion, EmptyTextGivesEmptyResults) {
    EXPECT_EQ(nullptr, AnsiToUtf8(nullptr, nullptr).Begin());
    EXPECT_EQ(nullptr, Utf8ToAnsi(ConstData("")).Begin());
    EXPECT_EQ(nullptr, AnsiToWide(nullptr, nullptr).Begin());
    EXPECT_EQ(nullptr, WideToAnsi(nullptr, nullptr).Begin());
    EXPECT_EQ(nullptr, Utf8ToWide(nullptr, nullptr).Begin());
    EXPECT_EQ(nullptr, WideToUtf8(nullptr, nullptr).Begin());
}

TEST(TextConversion, SystemAndBuiltInUtf8ConversionsAgreeOnValidText) {
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    WideCharBuffer wide = Utf8ToWide(utf8.data(), utf8.data() + utf8.size());
    EXPECT_EQ(Wide(TranscodeUtf8ToUtf16(utf8.data(), utf8.data() + utf8.size())), Wide(wide));
    EXPECT_EQ(L'\0', *wide.End());
    EXPECT_EQ(utf8, Narrow(WideToUtf8(wide.Begin(), wide.End())));
}

TEST(TextConversion, TextOutsideTheAnsiCodePageGetsTheSystemReplacement) {
    const std::string utf8 = "x\xE4\xB8\xADy";
    std::string ansi;
    EXPECT_NO_THROW(ansi = Utf8ToAnsiText(utf8));
    ASSERT_EQ(3u, ansi.size());
    EXPECT_EQ('x', ansi[0]);
    EXPECT_EQ('y', ansi[2]);
}

TEST(TextConversion, NarrowTextFromANarrowOrWideSource) {
    const char narrow[] = "caf\xE9 tab";
    TextHolder fromNarrow = ToNarrowText(NarrowOrWideText{narrow, nullptr, 4});
    EXPECT_STREQ("caf\xE9", fromNarrow.Text());
    EXPECT_TRUE(fromNarrow.IsOwned());

    const wchar_t wide[] = L"caf\u00E9 \u20AC";
    TextHolder fromWide = ToNarrowText(NarrowOrWideText{nullptr, wide, 6});
    EXPECT_STREQ("caf\xE9 \x80", fromWide.Text());
    EXPECT_TRUE(fromWide.IsOwned());

    EXPECT_STREQ("", ToNarrowText(NarrowOrWideText{nullptr, nullptr, 3}).Text());
}

TEST(TextConversion, BuiltInTranscodersAgreeWithTheSystemAcrossAllPlanes) {
    std::wstring units;
    for (unsigned c = 0; c <= 0x10FFFF; c += 0xFF) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (c < 0x10000) {
            units += static_cast<wchar_t>(c);
        } else {
            units += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    }
    std::string system = Narrow(WideToUtf8(units.data(), units.data() + units.size()));
    std::string builtIn = Narrow(TranscodeUtf16ToUtf8(units.data(), units.data() + units.size()));
    ASSERT_EQ(system, builtIn);
    EXPECT_EQ(units, Wide(TranscodeUtf8ToUtf16(builtIn.data(), builtIn.data() + builtIn.size())));
    EXPECT_EQ(units, Wide(Utf8ToWide(system.data(), system.data() + system.size())));
}
