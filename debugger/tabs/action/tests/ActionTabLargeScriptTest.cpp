// A large script run without debugging: every command's notification reaches
// the tree (added one by one as they come), and the window keeps handling
// input while the run goes on.
#include "ActionTabTestSupport.h"

#include <cstdlib>

TEST_F(ActionTabTest, ALargeScriptFillsTheTreeWhileTheWindowAnswers) {
    const char* sizeText = std::getenv("KVE_ACTION_TAB_COMMANDS");
    const int commands = sizeText ? std::atoi(sizeText) : 200;
    // The run ends on a wait that lasts until the window has answered, so
    // that the answers come during the run whatever its speed.
    ProbeEvents probe;
    std::string script;
    for (int i = 0; i < commands; ++i)
        script += "continue if {true}\r\n";
    script += probe.WaitCommand(Path("record.txt"));
    tab->SetText(script.c_str());
    const DWORD start = GetTickCount();
    Press(VK_F5, {VK_CONTROL});
    // While it runs, the window answers: a tab opened by keystroke and closed.
    int answered = 0;
    ASSERT_TRUE(WaitUntil([&] {
        if (tab->IsRunning() && answered < 3) {
            Press('4', {VK_CONTROL});
            const size_t opened = dialog->Tabs().Tabs().size();
            Press(VK_F4, {VK_CONTROL});
            if (opened == 2 && dialog->Tabs().Tabs().size() == 1)
                ++answered;
            if (answered == 3)
                SetEvent(probe.end);
        }
        return !tab->IsRunning();
    })) << Describe();
    const DWORD took = GetTickCount() - start;
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(3, answered) << "the window answered during the run";
    // The tab switches emptied the status window; the tab keeps its text.
    EXPECT_STREQ("Evaluation completed successfully!", tab->StatusText().GetString());
    // The root, one line per command, the wait's and the closing line.
    EXPECT_EQ(static_cast<size_t>(commands) + 3, TreeLines().size());
    if (sizeText)
        std::printf("%d commands: %lu ms\n", commands, static_cast<unsigned long>(took));
}

namespace {

// Counts the messages of a kind that the window thread sends to one window
// while it is set: by default the questions about lines and text.
class MessageCounter {
public:
    explicit MessageCounter(HWND window, UINT only = 0) {
        target = window;
        counted = only;
        count = 0;
        hook = SetWindowsHookExA(WH_CALLWNDPROC, &Observe, nullptr, GetCurrentThreadId());
    }
    ~MessageCounter() {
        if (hook)
            UnhookWindowsHookEx(hook);
    }
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    bool Hooked() const { return hook != nullptr; }
    static long Count() { return count; }

private:
    static LRESULT CALLBACK Observe(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->hwnd == target && counted != 0) {
            if (sent->message == counted)
                ++count;
        } else if (code == HC_ACTION && sent->hwnd == target) {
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
    static UINT counted;
    static long count;
    HHOOK hook = nullptr;
};
HWND MessageCounter::target = nullptr;
UINT MessageCounter::counted = 0;
long MessageCounter::count = 0;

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
        MessageCounter counter(editor->GetSafeHwnd());
        ASSERT_TRUE(counter.Hooked());
        Press(VK_F5, {VK_CONTROL});
        ASSERT_TRUE(WaitUntil([&] { return !tab->IsRunning(); })) << Describe();
        ASSERT_TRUE(WaitForIdle());
        questions = MessageCounter::Count();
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

// Blocks within blocks: once the run has ended every item is shown, each
// under its block, whether it came in while the run went on or with the tree
// built again at the end.
TEST_F(ActionTabTest, NestedBlocksAreShownExpanded) {
    std::string script;
    for (int block = 0; block < 40; ++block)
        script += "if {true}\r\nif {true}\r\ncontinue if {true}\r\nendif\r\ncontinue if {true}\r\nendif\r\n";
    script += "continue if {true}\r\n";
    tab->SetText(script.c_str());
    CTreeCtrl& tree = tab->ResultsView()->GetTree();
    long expansions = 0;
    {
        // Each expansion costs the control a walk over the items shown.
        MessageCounter counter(tree.GetSafeHwnd(), TVM_EXPAND);
        ASSERT_TRUE(counter.Hooked());
        Press(VK_F5, {VK_CONTROL});
        ASSERT_TRUE(WaitUntil([&] { return !tab->IsRunning(); })) << Describe();
        ASSERT_TRUE(WaitForIdle());
        expansions = MessageCounter::Count();
    }
    EXPECT_LT(expansions, 10L) << "one expansion per block";
    EXPECT_STREQ("Evaluation completed successfully!", tab->StatusText().GetString());
    const std::vector<std::string> lines = TreeLines();
    // The root, four items a block, the last command and the closing line.
    ASSERT_EQ(40u * 4 + 3, lines.size()) << Describe();
    EXPECT_EQ(0u, lines[3].find("      ")) << "the inner block's command, three levels down: " << lines[3];
    size_t shown = 0;
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item, TVGN_NEXTVISIBLE))
        ++shown;
    EXPECT_EQ(lines.size(), shown) << "items hidden under a collapsed block";
}
