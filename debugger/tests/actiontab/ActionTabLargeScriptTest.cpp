// A large script run without debugging: every command's notification reaches
// the tree (added one by one as they come), and the window keeps handling
// input while the run goes on.
#include "ActionTabTestSupport.h"

#include <cstdlib>

TEST_F(ActionTabTest, ALargeScriptFillsTheTreeWhileTheWindowAnswers) {
    const char* sizeText = std::getenv("KVE_ACTION_TAB_COMMANDS");
    const int commands = sizeText ? std::atoi(sizeText) : 200;
    std::string script;
    for (int i = 0; i < commands; ++i)
        script += "continue if {true}\r\n";
    tab->SetText(script.c_str());
    const DWORD start = GetTickCount();
    Press(VK_F5, {VK_CONTROL});
    // While it runs, the window answers: a tab switch by keystroke and back.
    int answered = 0;
    ASSERT_TRUE(WaitUntil([&] {
        if (tab->IsRunning() && answered < 3) {
            Press('4', {VK_CONTROL});
            Press(VK_F4, {VK_CONTROL});
            ++answered;
        }
        return !tab->IsRunning();
    })) << Describe();
    const DWORD took = GetTickCount() - start;
    ASSERT_TRUE(WaitForIdle());
    // The tab switches emptied the status window; the tab keeps its text.
    EXPECT_STREQ("Evaluation completed successfully!", tab->StatusText().GetString());
    // The root, one line per command and the closing line.
    EXPECT_EQ(static_cast<size_t>(commands) + 2, TreeLines().size());
    if (sizeText)
        std::printf("%d commands: %lu ms\n", commands, static_cast<unsigned long>(took));
}

namespace {

// Counts the questions about lines and text that the window thread sends to
// one window while it is set.
class LineQueryCounter {
public:
    explicit LineQueryCounter(HWND window) {
        target = window;
        count = 0;
        hook = SetWindowsHookExA(WH_CALLWNDPROC, &Observe, nullptr, GetCurrentThreadId());
    }
    ~LineQueryCounter() {
        if (hook)
            UnhookWindowsHookEx(hook);
    }
    LineQueryCounter(const LineQueryCounter&) = delete;
    LineQueryCounter& operator=(const LineQueryCounter&) = delete;
    bool Hooked() const { return hook != nullptr; }
    static long Count() { return count; }

private:
    static LRESULT CALLBACK Observe(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->hwnd == target) {
            switch (sent->message) {
            case EM_GETLINE:
            case EM_LINEINDEX:
            case EM_LINELENGTH:
            case EM_GETLINECOUNT:
            case EM_LINEFROMCHAR:
            case EM_EXLINEFROMCHAR:
            case WM_GETTEXT:
            case EM_GETTEXTEX:
            case EM_GETTEXTRANGE:
            case EM_STREAMOUT:
                ++count;
                break;
            default:
                break;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static HWND target;
    static long count;
    HHOOK hook = nullptr;
};
HWND LineQueryCounter::target = nullptr;
long LineQueryCounter::count = 0;

} // namespace

// The tree names every command's editor line, and the error list the failed
// command's, without the editor being read line by line for each: the
// questions to the editor stay a few per command, however long the script.
TEST_F(ActionTabTest, ARunAsksTheEditorAFewQuestionsPerCommand) {
    const int commands = 300;
    std::string script = "\r\n";
    for (int i = 0; i < commands; ++i)
        script += i % 3 == 0 ? "continue if {true}\r\n\r\n" : "parameter \"p" + std::to_string(i) + "\"=\"b\"\r\n";
    script += "continue if {false}\r\n";
    tab->SetText(script.c_str());
    long questions = 0;
    {
        LineQueryCounter counter(editor->GetSafeHwnd());
        ASSERT_TRUE(counter.Hooked());
        Press(VK_F5, {VK_CONTROL});
        ASSERT_TRUE(WaitUntil([&] { return !tab->IsRunning(); })) << Describe();
        ASSERT_TRUE(WaitForIdle());
        questions = LineQueryCounter::Count();
    }
    EXPECT_STREQ("Evaluation failed!", tab->StatusText().GetString());
    const std::vector<std::string> lines = TreeLines();
    ASSERT_EQ(static_cast<size_t>(commands) + 3, lines.size()) << Describe();
    // The editor line, 1-based, counting the blank lines before and between
    // the commands.
    auto lineOf = [](const std::string& item) {
        const size_t at = item.find("(Line ");
        return at == std::string::npos ? -1 : std::atoi(item.c_str() + at + 6);
    };
    EXPECT_EQ(2, lineOf(lines[1])) << lines[1];
    EXPECT_EQ(4, lineOf(lines[2])) << lines[2];
    EXPECT_EQ(6, lineOf(lines[4])) << lines[4];
    const int last = 2 + commands + (commands + 2) / 3;
    EXPECT_EQ(last, lineOf(lines[commands + 1])) << lines[commands + 1];
    const std::vector<std::string> errors = ErrorRows();
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("| " + std::to_string(last))) << errors[0];
    EXPECT_LT(questions, 3L * commands) << "questions about lines per command grow with the script";
}
