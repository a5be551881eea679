// The action result pane: the duration texts, the error types, the bounded
// tree levels, and the three pages after parses and runs that succeed and
// fail.
#include "ActionTabTestSupport.h"

#include "debugger/tabs/action/ActionResultTree.h"
#include "debugger/tabs/action/ActionResultsView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FormatDurationTest, EveryUnitThatIsNotZero) {
    struct Case {
        uint64_t microseconds;
        const char* text;
    } cases[] = {
        {0, ""},
        {5, "0.005ms"},
        {50, "0.050ms"},
        {1000, "1ms"},
        {1250000, "1s 250ms"},
        {60000000, "1m"},
        {3723004005ull, "1h 2m 3s 4.005ms"},
        {7200000000ull, "2h"},
        {3600000001ull, "1h 0.001ms"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, FormatDuration(c.microseconds).GetString()) << c.microseconds;
}

TEST(ErrorTypeTest, ResultKindsAndNames) {
    struct Case {
        int32_t kind;
        const char* name;
    } cases[] = {
        {0, "syntax error"},
        {1, "runtime error"},
        {2, "evaluation error"},
        {3, "download failure"},
        {4, "thread failure"},
        {5, "warning"},
        {6, "debugger error"},
        {7, ""},
        {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.name, ErrorTypeName(ErrorTypeOfResultKind(c.kind))) << c.kind;
    EXPECT_STREQ("", ErrorTypeName(0));
    EXPECT_STREQ("", ErrorTypeName(8));
}

TEST(ActionResultTreeTest, LevelsAreTheDepthPlusOneAndBounded) {
    const struct {
        uint16_t depth;
        int level;
    } cases[] = {{0, 1}, {1, 2}, {97, 98}, {98, 99}, {99, 99}, {65535, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(c.level, ActionResultTree::LevelOfDepth(c.depth)) << c.depth;
}

namespace {

int Depth(CTreeCtrl& tree, HTREEITEM item) {
    int depth = 0;
    while ((item = tree.GetNextItem(item, TVGN_PARENT)) != nullptr)
        ++depth;
    return depth;
}

} // namespace

// Top-level notifications hang under the root; nesting deeper than the
// levels there are hangs under the deepest one.
TEST_F(ActionTabTest, TheTreeNestsNotificationsByDepthWithinItsLevels) {
    CTreeCtrl& control = tab->ResultsView()->GetTree();
    ActionResultTree tree;
    tree.Attach(&control, [](int line) { return line + 10; });
    tree.Start(false, true);
    ActionNotification notification;
    notification.text = "top";
    notification.line = 1;
    tree.Add(notification, true, false);
    HTREEITEM top = control.GetChildItem(tree.Root());
    ASSERT_NE(nullptr, top);
    EXPECT_EQ(1, Depth(control, top));
    for (uint16_t depth = 1; depth < 150; ++depth) {
        notification.depth = depth;
        notification.text = "at " + std::to_string(depth);
        ASSERT_NE(nullptr, tree.Add(notification, true, false)) << depth;
    }
    HTREEITEM deepest = top;
    while (HTREEITEM child = control.GetChildItem(deepest))
        deepest = child;
    EXPECT_EQ(ActionResultTree::LevelCount - 1, Depth(control, deepest));
    // Depths 98 to 149 are siblings on the last level.
    int siblings = 0;
    for (HTREEITEM item = control.GetChildItem(control.GetNextItem(deepest, TVGN_PARENT)); item;
         item = control.GetNextSiblingItem(item))
        ++siblings;
    EXPECT_EQ(150 - 98, siblings);
    // Debug events only with extra value 0, and only in a debug run.
    ActionNotification event;
    event.kind = static_cast<int32_t>(NotificationKind::DebugEvent);
    event.event = static_cast<int32_t>(DebugEvent::Stepped);
    event.text = "Stepped.";
    event.eventFlag = 1;
    EXPECT_EQ(nullptr, tree.Add(event, true, false));
    event.eventFlag = 0;
    EXPECT_EQ(nullptr, tree.Add(event, false, false));
    HTREEITEM added = tree.Add(event, true, false);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(tree.Root(), control.GetNextItem(added, TVGN_PARENT));
    EXPECT_EQ("  Stepped. (Line 10)", TreeLines().back());
}

// A parse: its own root, closing line and status, and no run.
TEST_F(ActionTabTest, AParseOnlyParses) {
    Type("folder create " + Path("made"));
    Press(VK_F5, {VK_CONTROL, VK_MENU});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Parsing completed successfully!", Status());
    const std::vector<std::string> tree = TreeLines();
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ("Parsing Action...", tree.front());
    EXPECT_EQ("Parsed Successully.", tree.back());
    EXPECT_EQ(std::vector<std::string>{" | No errors encountered. | "}, ErrorRows());
    EXPECT_EQ(CActionResultsView::OutputPage, tab->ResultsView()->CurrentPage());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Path("made").c_str()));
}

// A failed run shows its errors by line, marks their lines and switches to
// "Errors"; a run that succeeds switches back to "Output", and a pane showing
// "Client Log" stays there. Every log line starts on a line of its own.
TEST_F(ActionTabTest, ThePagesFollowTheRunsOutcome) {
    // Only the current page's window shows, however the run filled the others.
    auto onlyCurrentPageShown = [&] {
        CActionResultsView& view = *tab->ResultsView();
        CWnd* windows[] = {&view.GetTree(), &view.GetErrorList(), &view.GetLog()};
        std::string shown;
        for (int page = 0; page < 3; ++page)
            shown += (windows[page]->GetStyle() & WS_VISIBLE) ? std::to_string(page) : "";
        return shown == std::to_string(view.CurrentPage()) ? ::testing::AssertionSuccess()
                                                           : ::testing::AssertionFailure() << "shown: " << shown;
    };
    Type("bogus command\nfolder create " + Path("x") + "\n\nnonsense here\n");
    Press(VK_F5, {VK_CONTROL});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation failed!", Status());
    EXPECT_EQ(CActionResultsView::ErrorsPage, tab->ResultsView()->CurrentPage());
    EXPECT_TRUE(onlyCurrentPageShown());
    const std::vector<std::string> rows = ErrorRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ("syntax error", rows.front().substr(0, rows.front().find(" | ")));
    EXPECT_EQ(" | 1", rows.front().substr(rows.front().size() - 4));
    EXPECT_EQ(CActionRichEditCtrl::ErrorColor, LineBackground(0));
    EXPECT_EQ("Evaluation failed!  Error encountered.", TreeLines().back());
    EXPECT_EQ("Action Execution (no debugging)", TreeLines().front());
    Screenshot("error-page");

    ClickPage(CActionResultsView::LogPage);
    EXPECT_EQ(CActionResultsView::LogPage, tab->ResultsView()->CurrentPage());
    const std::string log = LogText();
    EXPECT_EQ("\n", log.substr(0, 1));
    EXPECT_NE(std::string::npos, log.find("\n\n--- Result ---\nEvaluation failed!")) << log;
    EXPECT_EQ(std::string::npos, log.find("DEBUG: ")) << "debug lines are for debug runs";
    Screenshot("client-log");

    // Mended, run again: the log page stays.
    editor->SetSel(0, -1);
    Type("folder create " + Path("x"));
    Press(VK_F5, {VK_CONTROL});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ("Evaluation completed successfully!", Status());
    EXPECT_EQ(CActionResultsView::LogPage, tab->ResultsView()->CurrentPage());
    EXPECT_EQ(CLR_DEFAULT, LineBackground(0));
    EXPECT_TRUE(onlyCurrentPageShown());
    // From "Errors" a success goes to "Output".
    ClickPage(CActionResultsView::ErrorsPage);
    Press(VK_F5, {VK_CONTROL});
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_EQ(CActionResultsView::OutputPage, tab->ResultsView()->CurrentPage());
    EXPECT_TRUE(onlyCurrentPageShown());
    // A debug run writes its status lines into the log behind the tree.
    Press(VK_F5);
    ASSERT_TRUE(WaitForIdle()) << Describe();
    EXPECT_NE(std::string::npos, LogText().find("STATUS: ")) << LogText();
    EXPECT_EQ(CActionResultsView::OutputPage, tab->ResultsView()->CurrentPage());
    EXPECT_TRUE(onlyCurrentPageShown());
    EXPECT_EQ(std::vector<std::string>{" | No errors encountered. | "}, ErrorRows());
    EXPECT_EQ(0u, TreeLines().back().rfind("Evaluation completed.  Total Execution Time ( ", 0)) << Describe();
}

// A deeper level's item is forgotten once a shallower one follows it: a
// later jump of several levels hangs under the item it follows, never under
// the stale one of an earlier branch.
TEST_F(ActionTabTest, AJumpOfSeveralLevelsHangsUnderTheItemItFollows) {
    CTreeCtrl& control = tab->ResultsView()->GetTree();
    ActionResultTree tree;
    tree.Attach(&control, [](int line) { return line; });
    tree.Start(false, true);
    const struct {
        uint16_t depth;
        const char* text;
    } added[] = {{0, "a"}, {1, "b"}, {2, "c"}, {0, "d"}, {2, "e"}};
    for (const auto& entry : added) {
        ActionNotification notification;
        notification.depth = entry.depth;
        notification.text = entry.text;
        ASSERT_NE(nullptr, tree.Add(notification, true, false)) << entry.text;
    }
    const std::vector<std::string> expected = {
        "Action Execution (debugging)",
        "  a (Line 0)",
        "    b (Line 0)",
        "      c (Line 0)",
        "  d (Line 0)",
        "    e (Line 0)",
    };
    EXPECT_EQ(expected, TreeLines());
}

// A bitmap that cannot be loaded leaves a blank image in its place: every
// later image keeps the index its ResultImage names.
TEST_F(ActionTabTest, ABitmapThatFailsToLoadKeepsTheLaterImagesIndexes) {
    CImageList images;
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 1);
    std::vector<UINT> asked;
    AddResultImages(images, {1, 2, 3}, RGB(255, 0, 255), [&](UINT id) -> HBITMAP {
        asked.push_back(id);
        if (id == 2)
            return nullptr;
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
        ReleaseDC(nullptr, screen);
        return bitmap;
    });
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), asked);
    EXPECT_EQ(3, ImageList_GetImageCount(images.GetSafeHandle()));
    // The pane's own list: one image per ResultImage.
    HIMAGELIST shown = reinterpret_cast<HIMAGELIST>(tab->ResultsView()->GetTree().SendMessage(TVM_GETIMAGELIST));
    EXPECT_EQ(static_cast<int>(ResultImage::Condition) + 1, ImageList_GetImageCount(shown));
}
