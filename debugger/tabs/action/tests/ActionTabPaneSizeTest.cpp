// The upper pane's size is kept in the profile as the pane's, caption
// included, so that the next action tab's pane has the size the last one had
// instead of shrinking by the caption's height.
#include "ActionTabTestSupport.h"

#include "framework/CWinApp.h"

TEST_F(ActionTabTest, TheNextTabGetsThePaneSizeTheLastOneHad) {
    const int height = tab->Splitter().GetRowHeight(0);
    for (int round = 0; round < 2; ++round) {
        Press(VK_F4, {VK_CONTROL});
        EXPECT_EQ(static_cast<UINT>(height), AfxGetApp()->GetProfileInt("", "ActionCY", 0)) << round;
        Press('4', {VK_CONTROL});
        ASSERT_TRUE(dialog->Tabs().HasCurrentTab());
        tab = dynamic_cast<CActionViewType*>(dialog->Tabs().GetCurrentView());
        ASSERT_NE(nullptr, tab);
        EXPECT_EQ(height, tab->Splitter().GetRowHeight(0)) << round;
    }
}
