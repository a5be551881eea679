#include "editors/TextStyle.h"
#include "editors/ColorSchemeStorage.h"
#include "editors/tests/MemoryColorSchemeProfile.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <gtest/gtest.h>

namespace {

using MemoryProfile = MemoryColorSchemeProfile;

struct ParseCase {
    const char* value;
    const char* face;
    int size;
    bool bold;
    bool italic;
    std::uint32_t text;
    std::uint32_t background;
};

class TextStyleParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextStyleParsing, ReadsFieldsUpToTheFirstWithoutColon) {
    // The starting style differs from every parsed value.
    TextStyle style;
    style.face = "Start";
    style.size = 300;
    style.bold = true;
    style.italic = true;
    style.text = 0x123456;
    style.background = 0x654321;
    ParseTextStyle(GetParam().value, style);
    const ParseCase& expected = GetParam();
    EXPECT_EQ(expected.face, style.face);
    EXPECT_EQ(expected.size, style.size);
    EXPECT_EQ(expected.bold, style.bold);
    EXPECT_EQ(expected.italic, style.italic);
    EXPECT_EQ(expected.text, style.text);
    EXPECT_EQ(expected.background, style.background);
}

const ParseCase parseCases[] = {
    {"Courier New:12:bold::ff:ffffff", "Courier New", 240, true, false, 0xFF, 0xFFFFFF},
    {"Courier New:12:Bold::ff:ffffff", "Courier New", 240, false, false, 0xFF, 0xFFFFFF},
    {"Arial:9::italic:8000:0", "Arial", 180, false, true, 0x8000, 0},
    {"Arial:9::Italic:8000:0", "Arial", 180, false, false, 0x8000, 0},
    {"Lucida", "Start", 300, true, true, 0x123456, 0x654321},
    {"Lucida:14", "Lucida", 300, true, true, 0x123456, 0x654321},
    {"Lucida:14:", "Lucida", 280, true, true, 0x123456, 0x654321},
    {"Lucida:14:bold:", "Lucida", 280, true, true, 0x123456, 0x654321},
    {"Lucida:14:bold:italic:ff", "Lucida", 280, true, true, 0x123456, 0x654321},
    {"Lucida:14:bold:italic:ff:", "Lucida", 280, true, true, 0xFF, 0},
    {"Lucida:x:bold:italic:zz:qq", "Lucida", 0, true, true, 0, 0},
    {":10:::0:ffffff", "", 200, false, false, 0, 0xFFFFFF},
    {"", "Start", 300, true, true, 0x123456, 0x654321},
    // Sizes whose twips would not fit do not parse.
    {"Arial:3000000000:::0:0", "Arial", 0, false, false, 0, 0},
    {"Arial:-107374183:::0:0", "Arial", 0, false, false, 0, 0},
    {"Arial:107374182:::0:0", "Arial", 2147483640, false, false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, TextStyleParsing, ::testing::ValuesIn(parseCases));

TEST(TextStyleArray, DefaultsAndNames) {
    TextStyleArray styles;
    const char* const* names = SyntaxTypeNames();
    const char* expectedNames[] = {"Default",
                                   "Keywords",
                                   "Ignored",
                                   "Operators",
                                   "Strings",
                                   "Constants",
                                   "Matching Syntax",
                                   "Unmatched Parenthesis",
                                   "Question Keyword (Q:)",
                                   "Answer Keyword (A:)",
                                   "Illegal Characters",
                                   "Comments"};
    for (int i = 0; i < TextStyleArray::Count; ++i)
        EXPECT_STREQ(expectedNames[i], names[i]);
    EXPECT_EQ("Courier New:10:::0:ffffff", FormatTextStyle(styles.At(0)));
    EXPECT_EQ("Courier New:10:bold::ffffff:3296ff", FormatTextStyle(styles.At(6)));
    EXPECT_EQ("Courier New:10:bold::ffffff:ff", FormatTextStyle(styles.At(7)));
    EXPECT_EQ("Courier New:10:::ffffff:ff", FormatTextStyle(styles.At(10)));
    EXPECT_EQ("Courier New:10:::8000:ffffff", FormatTextStyle(styles.At(11)));
    EXPECT_THROW(styles.At(12), InvalidSyntaxType);
    EXPECT_THROW(styles.At(-1), InvalidSyntaxType);
}

TEST(TextStyle, SizesAreStoredInWholePoints) {
    TextStyle style;
    style.face = "F";
    style.size = 205;
    style.italic = true;
    style.text = 0xABCDEF;
    EXPECT_EQ("F:10::italic:abcdef:ffffff", FormatTextStyle(style));
}

TEST(ColorScheme, SavedSchemeLoadsBack) {
    TextStyleArray styles;
    styles.At(1).face = "Arial";
    styles.At(1).size = 240;
    styles.At(1).bold = true;
    styles.At(4).italic = true;
    styles.At(4).text = 0x0000FF;
    MemoryProfile profile;
    ASSERT_TRUE(SaveColorScheme(styles, profile));
    EXPECT_EQ(12u, profile.values.size());
    EXPECT_EQ("Arial:12:bold::ff0000:ffffff", profile.values["Preferences\\RelevanceSyntaxColors\\Keywords"]);
    TextStyleArray loaded;
    LoadColorScheme(loaded, profile);
    for (int i = 0; i < TextStyleArray::Count; ++i)
        EXPECT_EQ(FormatTextStyle(styles.At(i)), FormatTextStyle(loaded.At(i))) << i;
}

TEST(ColorScheme, AnEmptyFaceResetsTheWholeScheme) {
    MemoryProfile profile;
    profile.values["Preferences\\RelevanceSyntaxColors\\Keywords"] = "Arial:12:bold::ff:0";
    profile.values["Preferences\\RelevanceSyntaxColors\\Comments"] = ":12:bold::ff:0";
    TextStyleArray loaded;
    loaded.At(3).face = "Changed";
    LoadColorScheme(loaded, profile);
    TextStyleArray defaults;
    for (int i = 0; i < TextStyleArray::Count; ++i)
        EXPECT_EQ(FormatTextStyle(defaults.At(i)), FormatTextStyle(loaded.At(i))) << i;
}

TEST(ColorScheme, LoadedStylesKeepTheirBackgroundFlag) {
    MemoryProfile profile;
    profile.values["Preferences\\RelevanceSyntaxColors\\Default"] = "Arial:12:::0:ff";
    TextStyleArray loaded;
    LoadColorScheme(loaded, profile);
    EXPECT_TRUE(loaded.At(0).followsBackground);
    EXPECT_EQ(0xFFu, loaded.At(0).background);
}

TEST(ColorScheme, ReadOnlyBackgroundChangesOnlyTheStylesThatFollowIt) {
    TextStyleArray styles;
    ApplyEditorBackground(styles, true);
    const std::uint32_t buttonFace = GetSysColor(COLOR_BTNFACE);
    TextStyleArray defaults;
    for (int i = 0; i < TextStyleArray::Count; ++i) {
        bool keeps = i == 6 || i == 7 || i == 10;
        EXPECT_EQ(keeps ? defaults.At(i).background : buttonFace, styles.At(i).background) << i;
    }
    ApplyEditorBackground(styles, false);
    for (int i = 0; i < TextStyleArray::Count; ++i)
        EXPECT_EQ(defaults.At(i).background, styles.At(i).background) << i;
}

class RegistryColorScheme : public TestRegistryKey {};

TEST_F(RegistryColorScheme, ValuesAreTextsInTheSectionKey) {
    RegistryColorSchemeProfile profile(path);
    TextStyleArray styles;
    styles.At(2).face = "Tahoma";
    ASSERT_TRUE(SaveColorScheme(styles, profile));
    EXPECT_EQ("Tahoma:10:::a9a9a9:ffffff",
              ReadRegistryStringWithDefault(HKEY_CURRENT_USER, (path + "\\Preferences\\RelevanceSyntaxColors").c_str(),
                                            "Ignored", ""));
    TextStyleArray loaded;
    LoadColorScheme(loaded, profile);
    EXPECT_EQ("Tahoma", loaded.At(2).face);
    EXPECT_EQ("", profile.ReadValue("Preferences\\RelevanceSyntaxColors", "Missing"));
}

TEST(EnumerateFonts, NamesAreSortedAndUnique) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(nullptr, screen);
    std::set<std::string> names;
    EnumerateFonts(screen, DEFAULT_CHARSET, names);
    ReleaseDC(nullptr, screen);
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names)
        EXPECT_FALSE(name.empty());
}

} // namespace
