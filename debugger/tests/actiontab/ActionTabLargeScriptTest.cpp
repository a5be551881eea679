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
