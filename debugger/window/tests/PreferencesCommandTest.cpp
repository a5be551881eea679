// The Preferences command with the real preferences dialog, driven by
// clicks and typing from a timer of the thread while the dialog runs.
#include "MainWindowTestSupport.h"

#include "debugger/preferences/PreferencesDialogResources.h"

#include "editors/ColorSchemeStorage.h"
#include "editors/controls/SyntaxColorizationPreferenceDialogResources.h"

#include <set>

namespace {

// What the timer does once the preferences dialog is shown.
struct PreferencesScript {
    static PreferencesScript*& Current() {
        static PreferencesScript* script = nullptr;
        return script;
    }
    bool clickScripting = false;
    const char* timeout = "";
    bool done = false;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        PreferencesScript* script = Current();
        HWND dialog = FindWindowA(nullptr, "Preferences - KVE Sarnic Debugger");
        if (!script || script->done || !dialog || !IsWindowVisible(dialog))
            return;
        script->done = true;
        auto click = [](HWND control) {
            ::PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
            ::PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        };
        if (script->clickScripting)
            click(GetDlgItem(dialog, IDC_ENABLE_SCRIPTING));
        HWND timeout = GetDlgItem(dialog, IDC_SCRIPT_TIMEOUT);
        ::PostMessageA(timeout, EM_SETSEL, 0, -1);
        for (const char* c = script->timeout; *c; ++c)
            ::PostMessageA(timeout, WM_CHAR, static_cast<unsigned char>(*c), 1);
        click(GetDlgItem(dialog, IDOK));
    }
};

} // namespace

class PreferencesCommandTest : public MainWindowTest {
protected:
    void RunPreferences(PreferencesScript& script) {
        PreferencesScript::Current() = &script;
        const UINT_PTR timer = SetTimer(nullptr, 0, 200, PreferencesScript::Tick);
        dialog->SendMessage(WM_COMMAND, ID_PREFERENCES, 0);
        KillTimer(nullptr, timer);
        PreferencesScript::Current() = nullptr;
        Settle();
    }
};

// Enabling scripting asks for a restart and keeps both script values; a
// changed time-out alone is kept too, and reaches the open tabs at once.
TEST_F(PreferencesCommandTest, BothScriptValuesAreKeptOnEveryOK) {
    SetProfileInt("Startup", 4);
    OpenDialog();
    Press('1', {VK_CONTROL});
    PreferencesScript enable;
    enable.clickScripting = true;
    enable.timeout = "30";
    TakeLog();
    RunPreferences(enable);
    ASSERT_TRUE(enable.done);
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("Please restart Sarnic Debugger to enable / disable scripting.", prompter.messages[0]);
    EXPECT_EQ(1u, ProfileInt("EnableScripts"));
    EXPECT_EQ(30u, ProfileInt("ScriptTimeout"));
    EXPECT_EQ(30, Tab(0)->scriptTimeout);

    PreferencesScript timeoutOnly;
    timeoutOnly.timeout = "45";
    RunPreferences(timeoutOnly);
    ASSERT_TRUE(timeoutOnly.done);
    EXPECT_EQ(1u, prompter.messages.size()) << "scripting did not change";
    EXPECT_EQ(45u, ProfileInt("ScriptTimeout"));
    EXPECT_EQ(45, Tab(0)->scriptTimeout);
    EXPECT_EQ(4u, ProfileInt("Startup"));
}

namespace {

const char* const ColourSchemeKey = "Software\\Korvane\\SarnicDebugger\\Preferences\\RelevanceSyntaxColors";

// The profile texts of the stored scheme, in syntax type order.
std::vector<std::string> StoredScheme() {
    TextStyleArray scheme;
    LoadColorScheme(scheme);
    std::vector<std::string> texts;
    for (int i = 0; i < TextStyleArray::Count; ++i)
        texts.push_back(FormatTextStyle(scheme.At(i)));
    return texts;
}

} // namespace

// A custom colour scheme in the profile survives OK and Cancel of the
// preferences dialog and of the colour dialog; only the colour dialog's OK
// writes a scheme.
TEST_F(PreferencesCommandTest, OKKeepsTheUsersColourScheme) {
    RegDeleteTreeA(HKEY_CURRENT_USER, ColourSchemeKey);
    TextStyleArray custom;
    custom.At(1).face = "Arial";
    for (int i = 0; i < TextStyleArray::Count; ++i)
        custom.At(i).size = 280;
    // The first type's face is one the system has: a face it lacks would
    // make the colour dialog say so in a box of its own first.
    std::set<std::string> faces;
    HDC screen = ::GetDC(nullptr);
    EnumerateFonts(screen, ANSI_CHARSET, faces);
    ::ReleaseDC(nullptr, screen);
    ASSERT_FALSE(faces.empty());
    custom.At(0).face = *faces.begin();
    custom.At(0).bold = true;
    custom.At(1).text = 0x00FF00;
    custom.At(1).italic = true;
    SaveColorScheme(custom);
    const std::vector<std::string> stored = StoredScheme();
    ASSERT_EQ("Arial:14::italic:ff00:ffffff", stored.at(1));

    SetProfileInt("Startup", 4);
    OpenDialog();
    // The colour dialog opens on the scheme in use: its first syntax type in
    // its face, bold and 14 points (the defaults: Courier New, 10 points,
    // not bold).
    std::string shownSize;
    std::string shownFace;
    bool shownBold = false;
    const BoxScript::Step readColourDialog = [&](HWND box) {
        char text[LF_FACESIZE] = "";
        ::GetDlgItemTextA(box, IDC_COLORIZATION_FONT_SIZE, text, sizeof text);
        shownSize = text;
        ::GetDlgItemTextA(box, IDC_COLORIZATION_FONT_FACE, text, sizeof text);
        shownFace = text;
        shownBold = ::IsDlgButtonChecked(box, IDC_COLORIZATION_BOLD) == BST_CHECKED;
    };
    struct Row {
        const char* how;
        std::vector<BoxScript::Step> steps;
    } rows[] = {
        {"preferences OK", {BoxScript::Wait(), BoxScript::Answer(IDOK)}},
        {"preferences Cancel", {BoxScript::Wait(), BoxScript::Answer(IDCANCEL)}},
        {"colours Cancel, preferences OK",
         {BoxScript::ClickControl(IDC_COLORIZATION_PREFERENCES), readColourDialog, BoxScript::Answer(IDCANCEL),
          BoxScript::Wait(), BoxScript::Answer(IDOK)}},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.how);
        BoxScript::Run(dialog->GetSafeHwnd(), row.steps, [&] { dialog->SendMessage(WM_COMMAND, ID_PREFERENCES, 0); });
        Settle();
        EXPECT_EQ(stored, StoredScheme());
        EXPECT_EQ("Arial", dialog->Tabs().ColorScheme().At(1).face);
    }
    EXPECT_EQ(custom.At(0).face, shownFace);
    EXPECT_EQ("14", shownSize);
    EXPECT_TRUE(shownBold);
    CloseDialog();
    EXPECT_EQ(stored, StoredScheme()) << "after the window closed";
    RegDeleteTreeA(HKEY_CURRENT_USER, ColourSchemeKey);
}
