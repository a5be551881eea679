#include "debugger/window/TabHistory.h"

#include <gtest/gtest.h>

namespace {
CWnd* W(int n) {
    return reinterpret_cast<CWnd*>(static_cast<uintptr_t>(n * 16));
}
} // namespace

TEST(TabHistoryTest, TouchMovesToTheFrontAndRemoveForgets) {
    TabHistory history;
    history.Touch(W(1));
    history.Touch(W(2));
    history.Touch(W(1));
    EXPECT_EQ((std::vector<CWnd*>{W(1), W(2)}), history.Entries());
    history.Remove(W(1));
    EXPECT_EQ((std::vector<CWnd*>{W(2)}), history.Entries());
    EXPECT_EQ(W(2), history.Navigate(W(2), true)) << "one entry: nowhere to go";
}

TEST(TabHistoryTest, NavigatingWithoutSelectingWalksOnAndWraps) {
    TabHistory history;
    for (int n = 4; n >= 1; --n)
        history.Touch(W(n));
    // 1 2 3 4, current 1; the selection is not touched while Ctrl is held.
    EXPECT_EQ(W(2), history.Navigate(W(1), true));
    EXPECT_EQ(W(3), history.Navigate(W(2), true));
    EXPECT_EQ(W(4), history.Navigate(W(3), true));
    EXPECT_EQ(W(1), history.Navigate(W(4), true));
    history.EndNavigation();
    EXPECT_EQ(W(4), history.Navigate(W(1), false)) << "backward from the front wraps to the last";
}

TEST(TabHistoryTest, SelectingTheReturnedTabEndsTheNavigation) {
    TabHistory history;
    for (int n = 3; n >= 1; --n)
        history.Touch(W(n));
    CWnd* next = history.Navigate(W(1), true);
    history.Touch(next);
    EXPECT_FALSE(history.IsNavigating());
    EXPECT_EQ((std::vector<CWnd*>{W(2), W(1), W(3)}), history.Entries());
}
