#include "debugger/preferences/PreferencesDialog.h"

#include "debugger/preferences/PreferencesDialogResources.h"
#include "editors/controls/SyntaxColorizationPreferenceDialogResources.h"
#include "editors/controls/tests/InputScript.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

const char DialogCaption[] = "Preferences - KVE Sarnic Debugger";

class FakePreferencesPrompter : public PreferencesPrompter {
public:
    int ShowMessage(HWND, const char* text, const char* caption, UINT) override {
        messages.push_back(std::string(caption) + ": " + text);
        if (answers.empty())
            return IDOK;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool EditColorScheme(CWnd* owner, TextStyleArray& scheme) override {
        if (realColorDialog)
            return PreferencesPrompter::EditColorScheme(owner, scheme);
        return false;
    }
    void RegisterAssociation(HWND owner) override { associationOwners.push_back(owner); }
    // The colour dialog's boxes: messages recorded, no colour chosen.
    ColorizationPrompter& ColorizationBoxes() override { return colorizationBoxes; }

    class FakeBoxes : public ColorizationPrompter {
    public:
        int ShowMessage(HWND, const char* text, const char*, UINT) override {
            messages.push_back(text);
            return IDOK;
        }
        bool ChooseColour(HWND, COLORREF&, COLORREF*) override { return false; }
        std::vector<std::string> messages;
    };
    FakeBoxes colorizationBoxes;

    std::vector<std::string> messages;
    std::deque<int> answers;
    std::vector<HWND> associationOwners;
    bool realColorDialog = false;
};

class PreferencesDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
    }

    HWND Item(int id) const { return ::GetDlgItem(window, id); }
    bool Checked(int id) const { return InputScript::Checked(Item(id)); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    bool Opened() {
        window = InputScript::TopWindow(DialogCaption);
        return window != nullptr;
    }
    // Replaces the time-out's text as a user types it.
    void TypeTimeout(const std::string& text) {
        HWND edit = Item(IDC_SCRIPT_TIMEOUT);
        InputScript::Click(edit);
        InputScript::Key(edit, VK_END);
        InputScript::Type(edit, std::string(12, '\b') + text);
    }
    INT_PTR Run(PreferenceSettings& settings) {
        CPreferencesDialog dialog(&settings, nullptr, prompter);
        script.Start();
        INT_PTR result = dialog.DoModal();
        script.Stop();
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(script.Stalled()) << "at step " << script.StalledStep();
        return result;
    }

    HWND window = nullptr;
    FakePreferencesPrompter prompter;
    InputScript script;
};

TEST_F(PreferencesDialog, ShowsTheRecordAndTakesWhatTheUserChanges) {
    PreferenceSettings settings;
    settings.startup = static_cast<int>(StartupMode::WelcomeScreen);
    settings.percentEncode = false;
    settings.insertNewlines = true;
    settings.enableScripts = false;
    settings.scriptTimeout = 20;
    script.When([&] { return Opened(); }, [] {})
        .When(InputScript::After(20),
              [&] {
                  InputScript::Screenshot(window, "preferences-dialog");
                  const int buttons[] = {IDC_STARTUP_RESTORE_ALL, IDC_STARTUP_RECENT_TYPE, IDC_STARTUP_EACH_TYPE,
                                         IDC_STARTUP_WELCOME, IDC_STARTUP_NOTHING};
                  for (int button : buttons)
                      EXPECT_EQ(button == IDC_STARTUP_WELCOME, Checked(button)) << button;
                  EXPECT_FALSE(Enabled(IDC_STARTUP_RESTORE_ALL));
                  EXPECT_FALSE(Checked(IDC_PERCENT_ENCODE));
                  EXPECT_TRUE(Checked(IDC_INSERT_NEWLINES));
                  EXPECT_FALSE(Checked(IDC_ENABLE_SCRIPTING));
                  EXPECT_EQ("20", InputScript::Text(Item(IDC_SCRIPT_TIMEOUT)));
                  EXPECT_FALSE(Enabled(IDC_SCRIPT_TIMEOUT));
                  InputScript::Click(Item(IDC_ENABLE_SCRIPTING));
              })
        .When([&] { return Enabled(IDC_SCRIPT_TIMEOUT); },
              [&] {
                  TypeTimeout("30");
                  InputScript::Click(Item(IDC_STARTUP_NOTHING));
                  InputScript::Click(Item(IDC_PERCENT_ENCODE));
                  InputScript::Click(Item(IDC_INSERT_NEWLINES));
              })
        .When([&] { return Checked(IDC_STARTUP_NOTHING) && !Checked(IDC_INSERT_NEWLINES); },
              [&] {
                  EXPECT_FALSE(Checked(IDC_STARTUP_WELCOME));
                  EXPECT_EQ("30", InputScript::Text(Item(IDC_SCRIPT_TIMEOUT)));
                  InputScript::Click(Item(IDOK));
              });
    EXPECT_EQ(IDOK, Run(settings));
    EXPECT_EQ(static_cast<int>(StartupMode::Nothing), settings.startup);
    EXPECT_TRUE(settings.percentEncode);
    EXPECT_FALSE(settings.insertNewlines);
    EXPECT_TRUE(settings.enableScripts);
    EXPECT_EQ(30, settings.scriptTimeout);
}

// A time-out that is no positive number that fits an int is refused with a
// message that gives the range, and the dialog stays open on it; a good one
// then ends it. (Before, OK silently kept the previous time-out.)
TEST_F(PreferencesDialog, ATimeOutThatIsNoPositiveNumberIsRefusedAndTheDialogStays) {
    PreferenceSettings settings;
    settings.enableScripts = true;
    settings.scriptTimeout = 25;
    const std::string refusal = "Script Time-out: The script time-out \"";
    const std::string range = "\" was refused: type a whole number of seconds from 1 to 2147483647.";
    script
        .When([&] { return Opened(); },
              [&] {
                  EXPECT_TRUE(Enabled(IDC_SCRIPT_TIMEOUT));
                  // The field takes digits only; letters do not arrive.
                  TypeTimeout("0x");
              })
        .When([&] { return InputScript::Text(Item(IDC_SCRIPT_TIMEOUT)) == "0"; },
              [&] { InputScript::Key(Item(IDC_SCRIPT_TIMEOUT), VK_RETURN); })
        .When([&] { return prompter.messages.size() == 1; },
              [&] {
                  EXPECT_EQ(refusal + "0" + range, prompter.messages[0]);
                  EXPECT_TRUE(IsWindowVisible(window));
                  TypeTimeout("99999999999");
              })
        .When([&] { return InputScript::Text(Item(IDC_SCRIPT_TIMEOUT)) == "99999999999"; },
              [&] { InputScript::Key(Item(IDC_SCRIPT_TIMEOUT), VK_RETURN); })
        .When([&] { return prompter.messages.size() == 2; },
              [&] {
                  EXPECT_EQ(refusal + "99999999999" + range, prompter.messages[1]);
                  TypeTimeout("40");
              })
        .When([&] { return InputScript::Text(Item(IDC_SCRIPT_TIMEOUT)) == "40"; },
              [&] { InputScript::Key(Item(IDC_SCRIPT_TIMEOUT), VK_RETURN); });
    EXPECT_EQ(IDOK, Run(settings));
    EXPECT_EQ(40, settings.scriptTimeout);
    EXPECT_TRUE(settings.enableScripts);
}

TEST_F(PreferencesDialog, RestoreDefaultsThenTheColourDialog) {
    PreferenceSettings settings;
    settings.startup = static_cast<int>(StartupMode::Nothing);
    settings.percentEncode = false;
    settings.enableScripts = true;
    settings.scriptTimeout = 99;
    settings.colorsChanged = false;
    settings.colorScheme.At(0).italic = true;
    prompter.realColorDialog = true;
    HWND colours = nullptr;
    script.When([&] { return Opened(); }, [&] { InputScript::Click(Item(IDC_RESTORE_DEFAULTS)); })
        .When([&] { return Checked(IDC_STARTUP_EACH_TYPE); },
              [&] {
                  EXPECT_FALSE(Checked(IDC_STARTUP_NOTHING));
                  EXPECT_TRUE(Checked(IDC_PERCENT_ENCODE));
                  EXPECT_TRUE(Checked(IDC_INSERT_NEWLINES));
                  EXPECT_FALSE(Checked(IDC_ENABLE_SCRIPTING));
                  EXPECT_FALSE(Enabled(IDC_SCRIPT_TIMEOUT));
                  EXPECT_EQ("15", InputScript::Text(Item(IDC_SCRIPT_TIMEOUT)));
                  EXPECT_TRUE(settings.colorsChanged);
                  EXPECT_FALSE(settings.colorScheme.At(0).italic);
                  settings.colorsChanged = false;
                  InputScript::Click(Item(IDC_COLORIZATION_PREFERENCES));
              })
        // The colour dialog runs over the preferences: Bold for the first
        // type, then its OK.
        .When(
            [&] {
                colours = InputScript::TopWindow("Colorization Options");
                return colours != nullptr;
            },
            [&] { InputScript::Click(::GetDlgItem(colours, IDC_COLORIZATION_BOLD)); })
        .When([&] { return InputScript::Checked(::GetDlgItem(colours, IDC_COLORIZATION_BOLD)); },
              [&] {
                  EXPECT_FALSE(::IsWindowEnabled(window));
                  InputScript::Click(::GetDlgItem(colours, IDOK));
              })
        .When([&] { return settings.colorsChanged; },
              [&] {
                  EXPECT_TRUE(::IsWindowEnabled(window));
                  InputScript::Click(Item(IDOK));
              });
    EXPECT_EQ(IDOK, Run(settings));
    EXPECT_EQ(static_cast<int>(StartupMode::OneTabOfEachType), settings.startup);
    EXPECT_TRUE(settings.percentEncode);
    EXPECT_TRUE(settings.insertNewlines);
    EXPECT_FALSE(settings.enableScripts);
    EXPECT_EQ(15, settings.scriptTimeout);
    EXPECT_TRUE(settings.colorsChanged);
    EXPECT_TRUE(settings.colorScheme.At(0).bold);
    EXPECT_FALSE(settings.colorScheme.At(1).bold);
}

TEST_F(PreferencesDialog, TheAssociationIsSetOnlyAfterYes) {
    PreferenceSettings settings;
    settings.startup = 1;
    script
        .When([&] { return Opened(); },
              [&] {
                  prompter.answers.push_back(IDNO);
                  InputScript::Click(Item(IDC_SET_FILE_ASSOCIATIONS));
              })
        .When([&] { return prompter.messages.size() == 1; },
              [&] {
                  EXPECT_EQ("Set File Association: Make the Sarnic Debugger the default application for opening "
                            ".jinter files?",
                            prompter.messages[0]);
                  EXPECT_TRUE(prompter.associationOwners.empty());
                  EXPECT_TRUE(Enabled(IDC_SET_FILE_ASSOCIATIONS));
                  prompter.answers.push_back(IDYES);
                  InputScript::Click(Item(IDC_SET_FILE_ASSOCIATIONS));
              })
        .When([&] { return !Enabled(IDC_SET_FILE_ASSOCIATIONS); },
              [&] {
                  ASSERT_EQ(1u, prompter.associationOwners.size());
                  EXPECT_EQ(window, prompter.associationOwners[0]);
                  InputScript::Click(Item(IDC_STARTUP_NOTHING));
              })
        .When([&] { return Checked(IDC_STARTUP_NOTHING); },
              [&] { InputScript::Key(Item(IDC_STARTUP_NOTHING), VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, Run(settings));
    EXPECT_EQ(1, settings.startup);
}

} // namespace
