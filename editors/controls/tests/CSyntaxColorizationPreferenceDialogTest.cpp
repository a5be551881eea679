#include "editors/controls/CSyntaxColorizationPreferenceDialog.h"

#include "editors/ColorSchemeStorage.h"

#include "editors/controls/NamedColors.h"
#include "editors/controls/SyntaxColorizationPreferenceDialogResources.h"
#include "editors/controls/tests/InputScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

const char DialogCaption[] = "Colorization Options";

class FakeColorizationPrompter : public ColorizationPrompter {
public:
    int ShowMessage(HWND, const char* text, const char*, UINT) override {
        messages.push_back(text);
        return IDOK;
    }
    bool ChooseColour(HWND, COLORREF& colour, COLORREF* custom) override {
        startColours.push_back(colour);
        customSeen = custom != nullptr;
        if (colours.empty())
            return false;
        colour = colours.front();
        colours.pop_front();
        return true;
    }
    std::vector<std::string> messages;
    std::deque<COLORREF> colours;
    std::vector<COLORREF> startColours;
    bool customSeen = false;
};

class ColorizationDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }

    HWND Item(int id) const { return ::GetDlgItem(window, id); }
    int Selected(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    std::string SelectedText(int id) const {
        int index = Selected(id);
        char text[256] = "";
        if (index >= 0)
            ::SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    COLORREF SelectedData(int id) const {
        return static_cast<COLORREF>(::SendMessageA(Item(id), CB_GETITEMDATA, static_cast<WPARAM>(Selected(id)), 0));
    }
    int Count(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCOUNT, 0, 0)); }
    std::vector<std::string> Entries(int id) const {
        std::vector<std::string> entries;
        for (int i = 0; i < Count(id); ++i) {
            char text[256] = "";
            ::SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    bool Opened() {
        window = InputScript::TopWindow(DialogCaption);
        return window != nullptr;
    }
    // Types a new size into the size box and leaves it with Tab.
    void TypeSize(const std::string& size) {
        HWND edit = InputScript::EditOf(Item(IDC_COLORIZATION_FONT_SIZE));
        InputScript::Click(edit);
        InputScript::Key(edit, VK_END);
        InputScript::Type(edit, "\b\b\b\b\b" + size);
        InputScript::Key(edit, VK_TAB);
    }

    HWND window = nullptr;
    FakeColorizationPrompter prompter;
    InputScript script;
};

bool AllSizes(const TextStyleArray& scheme, int twips) {
    for (int i = 0; i < TextStyleArray::Count; ++i)
        if (scheme.At(i).size != twips)
            return false;
    return true;
}

TEST_F(ColorizationDialog, EditsAWorkingCopyWithRealInput) {
    // A face installed here, and a name that only begins like it.
    std::set<std::string> installed;
    HDC screen = ::GetDC(nullptr);
    EnumerateFonts(screen, ANSI_CHARSET, installed);
    ::ReleaseDC(nullptr, screen);
    std::string installedFace;
    for (const std::string& face : installed)
        if (face.size() > 3 && !installed.count(face.substr(0, face.size() - 1)))
            installedFace = face;
    ASSERT_FALSE(installedFace.empty());
    const std::string prefix = installedFace.substr(0, installedFace.size() - 1);

    TextStyleArray original;
    // Type 1 has a colour that is not named; type 2 a face that only begins
    // like an installed one.
    original.At(1).text = 0x123456;
    original.At(1).face = installedFace;
    original.At(2).face = prefix;
    CSyntaxColorizationPreferenceDialog dialog(original, nullptr, prompter);
    const TextStyleArray& scheme = dialog.Scheme();

    script.When([&] { return Opened(); }, [] {})
        .When(InputScript::After(20),
              [&] {
                  InputScript::Screenshot(window, "colorization-dialog");
                  HWND list = Item(IDC_COLORIZATION_TYPES);
                  EXPECT_EQ(TextStyleArray::Count, ListView_GetItemCount(list));
                  char name[64] = "";
                  ListView_GetItemText(list, 0, 0, name, sizeof name);
                  EXPECT_STREQ(SyntaxTypeNames()[0], name);
                  ListView_GetItemText(list, TextStyleArray::Count - 1, 0, name, sizeof name);
                  EXPECT_STREQ(SyntaxTypeNames()[TextStyleArray::Count - 1], name);
                  EXPECT_EQ(0, dialog.CurrentItem());
                  EXPECT_EQ(NamedColorCount, Count(IDC_COLORIZATION_TEXT_COLOR));
                  EXPECT_EQ(24 - 6 + 1, Count(IDC_COLORIZATION_FONT_SIZE));
                  EXPECT_EQ("10", InputScript::Text(InputScript::EditOf(Item(IDC_COLORIZATION_FONT_SIZE))));
                  EXPECT_EQ("Black", SelectedText(IDC_COLORIZATION_TEXT_COLOR));
                  EXPECT_EQ("White", SelectedText(IDC_COLORIZATION_BACK_COLOR));
                  EXPECT_EQ(original.At(0).face, dialog.Sample().Face());
                  EXPECT_EQ(10, dialog.Sample().Points());
                  EXPECT_EQ(static_cast<int>(installed.size()), Count(IDC_COLORIZATION_FONT_FACE));
                  prompter.messages.clear();
                  InputScript::Key(list, VK_DOWN);
              })
        .When([&] { return dialog.CurrentItem() == 1; },
              [&] {
                  // An unnamed colour shows in the one "Custom" entry.
                  EXPECT_EQ("Custom", SelectedText(IDC_COLORIZATION_TEXT_COLOR));
                  EXPECT_EQ(0x123456u, SelectedData(IDC_COLORIZATION_TEXT_COLOR));
                  EXPECT_EQ(0x123456u, dialog.Sample().TextColour());
                  EXPECT_TRUE(prompter.messages.empty());
              })
        .When(InputScript::After(20),
              [&] {
                  InputScript::Screenshot(window, "colorization-custom-colour");
                  InputScript::Key(Item(IDC_COLORIZATION_TYPES), VK_DOWN);
              })
        .When([&] { return dialog.CurrentItem() == 2; },
              [&] {
                  // The face is looked up by its whole name.
                  ASSERT_EQ(1u, prompter.messages.size());
                  EXPECT_EQ("Font Not Found", prompter.messages[0]);
                  EXPECT_EQ(0, Selected(IDC_COLORIZATION_FONT_FACE));
                  EXPECT_EQ(prefix, scheme.At(2).face);
                  EXPECT_EQ(1, Count(IDC_COLORIZATION_TEXT_COLOR) - NamedColorCount);
                  InputScript::Click(Item(IDC_COLORIZATION_BOLD));
              })
        .When([&] { return scheme.At(2).bold; },
              [&] {
                  EXPECT_TRUE(dialog.Sample().Bold());
                  EXPECT_FALSE(scheme.At(1).bold);
                  InputScript::Key(Item(IDC_COLORIZATION_FONT_FACE), VK_DOWN);
              })
        .When([&] { return Selected(IDC_COLORIZATION_FONT_FACE) == 1; },
              [&] {
                  EXPECT_EQ(SelectedText(IDC_COLORIZATION_FONT_FACE), scheme.At(2).face);
                  EXPECT_EQ(scheme.At(2).face, dialog.Sample().Face());
                  InputScript::Key(Item(IDC_COLORIZATION_TEXT_COLOR), VK_DOWN);
              })
        .When([&] { return scheme.At(2).text != original.At(2).text; },
              [&] {
                  EXPECT_EQ(SelectedData(IDC_COLORIZATION_TEXT_COLOR), scheme.At(2).text);
                  // A custom colour that is a named one selects the named entry.
                  prompter.colours.push_back(0x0000FF);
                  InputScript::Click(Item(IDC_COLORIZATION_TEXT_CUSTOM));
              })
        .When([&] { return scheme.At(2).text == 0x0000FF; },
              [&] {
                  EXPECT_EQ("Red", SelectedText(IDC_COLORIZATION_TEXT_COLOR));
                  EXPECT_TRUE(prompter.customSeen);
                  prompter.colours.push_back(0x010203);
                  InputScript::Click(Item(IDC_COLORIZATION_BACK_CUSTOM));
              })
        .When([&] { return scheme.At(2).background == 0x010203; },
              [&] {
                  EXPECT_EQ("Custom", SelectedText(IDC_COLORIZATION_BACK_COLOR));
                  EXPECT_EQ(0x010203u, dialog.Sample().BackgroundColour());
                  // Cancelling the colour dialog keeps the colour.
                  InputScript::Click(Item(IDC_COLORIZATION_BACK_CUSTOM));
              })
        .When([&] { return prompter.startColours.size() == 3; },
              [&] {
                  EXPECT_EQ(0x010203u, prompter.startColours[2]);
                  EXPECT_EQ(0x010203u, scheme.At(2).background);
                  InputScript::Key(Item(IDC_COLORIZATION_TEXT_COLOR), VK_F4);
              })
        .When(InputScript::After(20),
              [&] {
                  InputScript::Screenshot(window, "colorization-colour-list");
                  InputScript::Key(Item(IDC_COLORIZATION_TEXT_COLOR), VK_ESCAPE);
                  // A typed size sets every type's size when the box is left.
                  TypeSize("14");
              })
        .When([&] { return AllSizes(scheme, 14 * 20); },
              [&] {
                  EXPECT_EQ(14, dialog.Sample().Points());
                  TypeSize("-8");
              })
        .When([&] { return AllSizes(scheme, 8 * 20); },
              [&] {
                  // A size out of range is refused, saying what the range
                  // is, and the old size stays.
                  prompter.messages.clear();
                  TypeSize("99999");
              })
        .When([&] { return prompter.messages.size() == 1; },
              [&] {
                  EXPECT_NE(std::string::npos, prompter.messages[0].find("from 6 to 72")) << prompter.messages[0];
                  EXPECT_EQ("8", InputScript::Text(InputScript::EditOf(Item(IDC_COLORIZATION_FONT_SIZE))));
                  EXPECT_TRUE(AllSizes(scheme, 8 * 20));
                  // A size that is no number is refused too.
                  TypeSize("x");
              })
        .When([&] { return prompter.messages.size() == 2; },
              [&] {
                  EXPECT_EQ("8", InputScript::Text(InputScript::EditOf(Item(IDC_COLORIZATION_FONT_SIZE))));
                  EXPECT_TRUE(AllSizes(scheme, 8 * 20));
                  InputScript::Key(InputScript::EditOf(Item(IDC_COLORIZATION_FONT_SIZE)), VK_DOWN);
              })
        .When([&] { return !AllSizes(scheme, 8 * 20); },
              [&] {
                  int selected = Selected(IDC_COLORIZATION_FONT_SIZE);
                  ASSERT_GE(selected, 0);
                  int points =
                      static_cast<int>(::SendMessageA(Item(IDC_COLORIZATION_FONT_SIZE), CB_GETITEMDATA, selected, 0));
                  EXPECT_TRUE(AllSizes(scheme, points * 20)) << points;
                  InputScript::Click(Item(IDC_COLORIZATION_RESTORE));
              })
        .When([&] { return AllSizes(scheme, 200); },
              [&] {
                  // Defaults everywhere, the current type shown again.
                  EXPECT_FALSE(scheme.At(2).bold);
                  EXPECT_EQ(TextStyleArray().At(2).text, scheme.At(2).text);
                  EXPECT_EQ(SelectedData(IDC_COLORIZATION_TEXT_COLOR), scheme.At(2).text);
                  EXPECT_EQ(10, dialog.Sample().Points());
                  InputScript::Click(Item(IDC_COLORIZATION_ITALIC));
              })
        .When([&] { return scheme.At(2).italic; },
              [&] {
                  // A size typed and confirmed with Enter is kept too.
                  HWND edit = InputScript::EditOf(Item(IDC_COLORIZATION_FONT_SIZE));
                  InputScript::Click(edit);
                  InputScript::Key(edit, VK_END);
                  InputScript::Type(edit, "\b\b\b\b\b12");
                  InputScript::Key(edit, VK_RETURN);
              });
    script.Start();
    EXPECT_EQ(IDOK, dialog.DoModal());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(script.Stalled()) << "at step " << script.StalledStep();
    EXPECT_TRUE(dialog.Scheme().At(2).italic);
    EXPECT_TRUE(AllSizes(dialog.Scheme(), 12 * 20));
    // The caller's scheme is its own.
    EXPECT_EQ(0x123456u, original.At(1).text);
    EXPECT_FALSE(original.At(2).italic);
}

TEST_F(ColorizationDialog, CancelDropsTheChanges) {
    TextStyleArray original;
    CSyntaxColorizationPreferenceDialog dialog(original, nullptr, prompter);
    script.When([&] { return Opened(); }, [&] { InputScript::Click(Item(IDC_COLORIZATION_BOLD)); })
        .When([&] { return dialog.Scheme().At(0).bold; },
              [&] { InputScript::Key(Item(IDC_COLORIZATION_TYPES), VK_ESCAPE); });
    script.Start();
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(original.At(0).bold);
}

TEST(NamedColors, TheTable) {
    const NamedColor* colors = NamedColors();
    std::set<std::string> names;
    std::set<std::uint32_t> values;
    for (int i = 0; i < NamedColorCount; ++i) {
        names.insert(colors[i].name);
        values.insert(colors[i].color);
    }
    EXPECT_EQ(18u, names.size());
    EXPECT_EQ(18u, values.size());
    EXPECT_FALSE(names.count(CustomColorName));
    EXPECT_STREQ("Orange", colors[12].name);
    EXPECT_EQ(0x3296FFu, colors[12].color);
}

} // namespace
