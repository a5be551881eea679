// The real graphical breakdown tab in the main window: opened by Ctrl+3 with
// the keyboard in its editor, F5 breaks down what was typed, and Ctrl+'+' and
// Ctrl+'-' zoom until the toolbar disables each at its limit.
// The tab's header first: the drawer's own takes back the system's DrawText
// macro, which the main window's headers bring in.
#include "debugger/tabs/breakdown/BreakdownViewFrame.h"

#include "MainWindowTestSupport.h"

#include "debugger/documents/DocumentFiles.h"

#include "foundation/tests/TestFolder.h"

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

// The breakdown tabs of a document make their drawing only once shown, so that
// many of them open fast and small; a tab evaluated before it was ever shown
// shows its graph once shown.
TEST_F(BreakdownTabWindowTest, ATabNotShownYetShowsItsGraphWhenShown) {
    RequireEngine();
    ASSERT_TRUE(BindEngineTypeApi(TestEnginePath()));
    dialog->Tabs().SetTabFactory(MakeTabFrame);
    TestFolder folder;
    const std::string path = folder.File("two.jinter");
    WriteTestFile(path, "<?xml version=\"1.0\"?>\r\n<SarnicDebuggerFile>\r\n"
                        "\t<GraphicalBreakdownView>1+2</GraphicalBreakdownView>\r\n"
                        "\t<GraphicalBreakdownView>3*4</GraphicalBreakdownView>\r\n</SarnicDebuggerFile>");
    ASSERT_TRUE(OpenDocument(dialog->GetSafeHwnd(), dialog->Tabs(), CString(path.c_str()), prompter));
    Settle();
    ASSERT_EQ(2u, dialog->Tabs().Tabs().size());
    auto* first = dynamic_cast<CBreakdownViewFrame*>(dialog->Tabs().Tabs()[0]);
    auto* second = dynamic_cast<CBreakdownViewFrame*>(dialog->Tabs().Tabs()[1]);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second, dialog->Tabs().GetCurrentView());
    EXPECT_TRUE(second->GraphView()->IsReady());
    EXPECT_FALSE(first->GraphView()->IsReady()) << "no drawing for a tab never shown";

    Press(VK_F5);
    ASSERT_NE(nullptr, second->GraphView()->Viewport().Root());
    EXPECT_STREQ("3*4", second->GraphView()->Viewport().Root()->object->Text().CStr());
    first->Evaluate();
    EXPECT_EQ(nullptr, first->GraphView()->Viewport().Root()) << "the graph waits for the drawing";

    Press(VK_TAB, {VK_CONTROL});
    ASSERT_EQ(first, dialog->Tabs().GetCurrentView());
    EXPECT_TRUE(first->GraphView()->IsReady());
    BreakdownGraphNode* root = first->GraphView()->Viewport().Root();
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, root->object);
    EXPECT_STREQ("1+2", root->object->Text().CStr());
    EXPECT_TRUE(ToolbarEnabled(ID_ZOOM_IN));
    for (CRelevanceView* tab : dialog->Tabs().Tabs())
        tab->ClearModified();
}
