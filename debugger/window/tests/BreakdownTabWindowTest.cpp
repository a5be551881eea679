// The real graphical breakdown tab in the main window: opened by Ctrl+3 with
// the keyboard in its editor, F5 breaks down what was typed, and Ctrl+'+' and
// Ctrl+'-' zoom until the toolbar disables each at its limit.
// The tab's header first: the drawer's own takes back the system's DrawText
// macro, which the main window's headers bring in.
#include "debugger/tabs/breakdown/BreakdownViewFrame.h"

#include "MainWindowTestSupport.h"

#include "enginehost/EngineLoader.h"
#include "enginehost/tests/EngineTesting.h"

namespace {
class BreakdownTabWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SetProfileInt("Startup", 4);
        OpenDialog();
    }
};
} // namespace

TEST_F(BreakdownTabWindowTest, TheBreakdownTabBreaksDownWhatIsTypedAndZoomsToBothLimits) {
    RequireEngine();
    ASSERT_TRUE(BindEngineTypeApi(TestEnginePath()));
    dialog->Tabs().SetTabFactory(MakeTabFrame);
    Press('3', {VK_CONTROL});
    ASSERT_EQ(1u, dialog->Tabs().Tabs().size());
    auto* tab = dynamic_cast<CBreakdownViewFrame*>(dialog->Tabs().GetCurrentView());
    ASSERT_NE(nullptr, tab);
    ASSERT_TRUE(tab->GraphView()->IsReady());
    Settle();
    EXPECT_FALSE(ToolbarEnabled(ID_ZOOM_IN));
    EXPECT_FALSE(ToolbarEnabled(ID_ZOOM_OUT));

    Press('1');
    Press(VK_ADD);
    Press('2');
    Press(VK_F5);
    BreakdownGraphNode* root = tab->GraphView()->Viewport().Root();
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, root->object);
    EXPECT_STREQ("1+2", root->object->Text().CStr());
    EXPECT_TRUE(ToolbarEnabled(ID_ZOOM_IN));
    EXPECT_TRUE(ToolbarEnabled(ID_ZOOM_OUT));

    const float start = tab->GraphView()->Viewport().Scale();
    for (int i = 0; i < 20 && ToolbarEnabled(ID_ZOOM_IN); ++i)
        Press(VK_OEM_PLUS, {VK_CONTROL});
    EXPECT_FALSE(ToolbarEnabled(ID_ZOOM_IN));
    EXPECT_GT(tab->GraphView()->Viewport().Scale(), start);
    for (int i = 0; i < 40 && ToolbarEnabled(ID_ZOOM_OUT); ++i)
        Press(VK_OEM_MINUS, {VK_CONTROL});
    EXPECT_FALSE(ToolbarEnabled(ID_ZOOM_OUT));
    EXPECT_TRUE(ToolbarEnabled(ID_ZOOM_IN));
    EXPECT_GT(tab->GraphView()->Viewport().Scale(), 0.0f);
    tab->ClearModified();
}
