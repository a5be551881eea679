// The graphical breakdown tab on a real window: the graph drawn with
// DirectDraw, the background worker's results reaching the boxes, clicks,
// wheel, keys, bars and drags sent as input, evaluating again and closing
// while the worker runs, and the tab without DirectDraw. With
// BREAKDOWN_VIEW_SHOTS naming a folder, pictures of the screen are kept there
// as BMP files.
#include "debugger/tabs/breakdown/BreakdownViewFrame.h"
#include "foundation/tests/ScreenPicture.h"

#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include "breakdown/draw/tests/FaultyDirectDraw.h"
#include "breakdown/tree/BreakdownJobManager.h"

#include "breakdown/tree/BreakdownResults.h"

#include "enginehost/EngineLoader.h"
#include "enginehost/tests/EngineTesting.h"

#include "framework/CWinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The profile of the tests lies under a test key of its own, removed
// afterwards.
class GraphProfileApp : public CWinApp {
public:
    GraphProfileApp() {
        InitializeForModule(GetModuleHandleA(nullptr));
        company = "KorvaneTests\\graph" + std::to_string(GetCurrentProcessId());
        SetRegistryKey(company.c_str());
    }
    ~GraphProfileApp() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + company).c_str());
        RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\" + company).c_str());
    }
    std::string company;
};

// Writes the screen as a BMP file into the folder BREAKDOWN_VIEW_SHOTS names.
void KeepScreen(const char* name) {
    const std::string path = PicturePath("BREAKDOWN_VIEW_SHOTS", name);
    if (!path.empty())
        SaveScreenArea(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), path);
}

// Handles messages until the condition holds, waiting on the message queue
// (the view's timer ticks every 250 ms); false when it still fails after
// about 30 seconds.
bool PumpUntil(const std::function<bool()>& condition) {
    for (int round = 0; round < 300; ++round) {
        PumpMessages();
        if (condition())
            return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    PumpMessages();
    return condition();
}

// A nested expression of that many levels of "not".
std::string NestedNot(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "not ";
    return text + "true";
}

std::string LongSum(int terms) {
    std::string text = "1";
    for (int i = 1; i < terms; ++i)
        text += " + 1";
    return text;
}

class BreakdownTabTest : public EngineStorageTest {
protected:
    void SetUp() override {
        EngineStorageTest::SetUp();
        ASSERT_TRUE(BindEngineTypeApi(TestEnginePath()));
        window.splitter.ShowWindow(SW_HIDE);
        window.frame.MoveWindow(0, 0, 1000, 740);
        Open();
    }
    void TearDown() override {
        if (tab)
            tab->DestroyWindow();
        window.frame.MoveWindow(20, 20, 640, 500);
        window.splitter.ShowWindow(SW_SHOW);
        PumpMessages();
        EngineStorageTest::TearDown();
    }
    void Open() {
        tab = new CBreakdownViewFrame;
        CRect client;
        window.frame.GetClientRect(&client);
        ASSERT_TRUE(tab->Create(&window.frame, {0, 0, client.right, client.bottom}));
        tab->ShowWindow(SW_SHOW);
        tab->Splitter().GetPane(0, 0)->SendMessage(WM_INITIALUPDATE);
        graph = tab->GraphView();
        results = tab->ResultsView();
        editor = &results->Editor();
        tab->SetFocus();
        PumpMessages();
    }
    void Close() {
        tab->DestroyWindow();
        tab = nullptr;
        PumpMessages();
    }
    // Types the text into the editor, selects nothing and evaluates.
    void Type(const std::string& text) {
        tab->SetText("");
        editor->SetFocus();
        PostText(editor->GetSafeHwnd(), text);
        PumpMessages();
        tab->Evaluate();
        PumpMessages();
    }
    HWND Graph() const { return graph->GetSafeHwnd(); }
    BreakdownViewport& Viewport() { return graph->Viewport(); }
    bool VisibleFilled() {
        const std::vector<BreakdownGraphNode*>& visible = Viewport().VisibleNodes();
        if (visible.empty())
            return false;
        for (BreakdownGraphNode* node : visible)
            if (node->object && node->object->IsEvaluable() && !node->object->Results()->IsEvaluated())
                return false;
        return true;
    }
    BreakdownGraphNode* VisibleNode(const std::string& text) {
        for (BreakdownGraphNode* node : Viewport().VisibleNodes())
            if (node->object && text == node->object->Text().CStr())
                return node;
        return nullptr;
    }
    // A visible node of that text whose centre lies in the graph area (not
    // under the overview).
    BreakdownGraphNode* ClickableNode(const std::string& text) {
        for (BreakdownGraphNode* node : Viewport().VisibleNodes()) {
            if (!node->object || text != node->object->Text().CStr())
                continue;
            const POINT centre = CentreOf(node);
            if (Viewport().HitTest({centre.x, centre.y}) == BreakdownViewport::GraphArea &&
                Viewport().NodeAt({centre.x, centre.y}) == node)
                return node;
        }
        return nullptr;
    }
    // Sets the text as the editor's (long texts: typing them into the rich
    // edit control is slow under Wine) and evaluates.
    void Put(const std::string& text) {
        tab->SetText(text.c_str());
        tab->Evaluate();
        PumpMessages();
    }
    POINT CentreOf(const BreakdownGraphNode* node) {
        const BreakdownRect box = Viewport().NodeRect(node);
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // A point of the graph area that no box covers.
    POINT EmptyPoint() {
        CRect client;
        graph->GetClientRect(&client);
        for (int y = 5; y < client.bottom; y += 7)
            for (int x = client.right - 5; x > 0; x -= 7)
                if (Viewport().HitTest({x, y}) == BreakdownViewport::GraphArea && !Viewport().NodeAt({x, y}))
                    return {x, y};
        return {client.right - 5, 5};
    }
    void PostWheel(short delta, POINT client) {
        ClientToScreen(Graph(), &client);
        PostMessageA(Graph(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(client.x, client.y));
        PumpMessages();
    }
    std::string Cell(int row, int column) { return results->CellText(row, column); }

    GraphProfileApp application;
    PaneWindow& window = PaneWindow::Shared();
    CBreakdownViewFrame* tab = nullptr;
    CBreakdownGraphView* graph = nullptr;
    CBreakdownResultsView* results = nullptr;
    CRelevanceRichEditCtrl* editor = nullptr;
};

TEST_F(BreakdownTabTest, IsAFrameOfTheGraphAboveAndTheEditorAndResultsBelow) {
    EXPECT_EQ(TabKind::GraphicalBreakdown, tab->Kind());
    char name[64] = {};
    GetWindowTextA(tab->GetSafeHwnd(), name, sizeof name);
    EXPECT_STREQ("BreakdownViewFrame", name);
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_TABSTOP), tab->GetStyle() & (WS_CHILD | WS_TABSTOP));
    EXPECT_STREQ("Graph", static_cast<CTitlePane*>(tab->Splitter().GetPane(0, 0))->GetCaption());
    EXPECT_STREQ("Main", static_cast<CTitlePane*>(tab->Splitter().GetPane(1, 0))->GetCaption());
    EXPECT_TRUE(graph->IsReady());
    EXPECT_TRUE(graph->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(graph->GetStyle() & WS_VSCROLL);
    EXPECT_EQ(2u, results->Tabs().PageCount());
    EXPECT_TRUE(tab->HasActiveEditor());
    EXPECT_EQ(editor, tab->GetEditCtrl());
    EXPECT_EQ(editor->GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(results->List().GetStyle() & LVS_OWNERDATA);
    EXPECT_FALSE(tab->CanZoomIn());
    EXPECT_FALSE(tab->CanZoomOut());
    EXPECT_FALSE(tab->IsRunning());
    EXPECT_TRUE(tab->CanClose());
    // Typing marks the tab modified; the text round-trips.
    PostText(editor->GetSafeHwnd(), "1 + 2");
    PumpMessages();
    EXPECT_TRUE(tab->IsModified());
    CString text;
    tab->GetText(text);
    EXPECT_STREQ("1 + 2", text.GetString());
    tab->SetText("3");
    EXPECT_FALSE(tab->IsModified());
}

// The graph pane keeps its size in the profile from one tab to the next.
TEST_F(BreakdownTabTest, TheGraphPaneKeepsItsSize) {
    // The bar dragged up to 180 pixels.
    HWND splitter = tab->Splitter().GetSafeHwnd();
    const int bar = tab->Splitter().GetRowHeight(0) + CSplitterWnd::barHeight / 2;
    PostMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, bar));
    PostMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 180 + CSplitterWnd::barHeight / 2));
    PostMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(100, 180 + CSplitterWnd::barHeight / 2));
    PumpMessages();
    const int height = tab->Splitter().GetRowHeight(0);
    EXPECT_NEAR(180, height, CSplitterWnd::barHeight);
    Close();
    EXPECT_EQ(static_cast<UINT>(height), application.GetProfileInt("", "GraphCY", 0));
    Open();
    EXPECT_EQ(height, tab->Splitter().GetRowHeight(0));
    Close();
    Open();
    EXPECT_EQ(height, tab->Splitter().GetRowHeight(0));
}

// The worker's results reach every visible box; clicking a node lists its
// result lines with their contexts, and lands on the results page.
TEST_F(BreakdownTabTest, DeliveredResultsFillTheBoxesAndAClickListsTheNodesLines) {
    Type("(1; 2; 3) * 10");
    ASSERT_NE(nullptr, Viewport().Root());
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));

    // A node of three results: the tuple or the product.
    BreakdownGraphNode* node = nullptr;
    for (BreakdownGraphNode* candidate : Viewport().VisibleNodes())
        if (candidate->object && ClickableNode(candidate->object->Text().CStr()) == candidate &&
            candidate->object->Results()->LineCount() == 3)
            node = candidate;
    ASSERT_NE(nullptr, node);
    const std::string first = node->object->Results()->Line(0).text.CStr();
    PostClick(Graph(), CentreOf(node));
    PumpMessages();
    EXPECT_EQ(node, Viewport().SelectedNode());
    EXPECT_EQ(node->object, results->SelectedNode());
    EXPECT_FALSE(tab->HasActiveEditor());
    EXPECT_EQ(3, results->List().GetItemCount());
    EXPECT_TRUE(first == "1" || first == "10") << first;
    EXPECT_EQ(first, Cell(0, CBreakdownResultsView::ResultColumn));
    EXPECT_EQ(first == "1" ? "2" : "20", Cell(1, CBreakdownResultsView::ResultColumn));
    EXPECT_EQ(first == "1" ? "3" : "30", Cell(2, CBreakdownResultsView::ResultColumn));
    EXPECT_EQ("", Cell(2, CBreakdownResultsView::ErrorColumn));
    graph->UpdateWindow();
    PumpMessages();
    KeepScreen("graph-results");

    // A click outside every box keeps the selection.
    PostClick(Graph(), EmptyPoint());
    PumpMessages();
    EXPECT_EQ(node->object, results->SelectedNode());

    // A new expression forgets the selection and the old results.
    tab->SetText("");
    Type("4");
    EXPECT_EQ(nullptr, results->SelectedNode());
    EXPECT_EQ(0, results->List().GetItemCount());
}

// A node evaluated in the contexts of a whose filter lists each line beside
// its context; picking a line and clearing the pick keep the lists whole.
TEST_F(BreakdownTabTest, LinesOfANodeInContextsShowTheirContexts) {
    Type("(1; 2; 3) whose (it > 1)");
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    // "it" stands for each value of the tuple in turn.
    BreakdownGraphNode* node = ClickableNode("it");
    ASSERT_NE(nullptr, node);
    PostClick(Graph(), CentreOf(node));
    PumpMessages();
    ASSERT_EQ(3, results->List().GetItemCount());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(std::to_string(row + 1), Cell(row, CBreakdownResultsView::ResultColumn)) << row;
        EXPECT_EQ(std::to_string(row + 1), Cell(row, CBreakdownResultsView::ContextColumn)) << row;
        EXPECT_EQ("", Cell(row, CBreakdownResultsView::ErrorColumn)) << row;
    }
    // A click on the second row, then on no row.
    RECT row = {LVIR_BOUNDS, 0, 0, 0};
    results->List().SendMessage(LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
    PostClick(results->List().GetSafeHwnd(), {(row.left + row.right) / 2, (row.top + row.bottom) / 2});
    PumpMessages();
    EXPECT_EQ(1, results->List().GetNextItem(-1, LVNI_SELECTED));
    CRect client;
    results->List().GetClientRect(&client);
    PostClick(results->List().GetSafeHwnd(), {client.right - 5, client.bottom - 5});
    PumpMessages();
    EXPECT_EQ(-1, results->List().GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(3, results->List().GetItemCount());
    EXPECT_EQ(node->object, results->SelectedNode());
}

// A plural node of many results lists them all, the list asking only for the
// rows it shows.
TEST_F(BreakdownTabTest, ManyResultLinesAreListed) {
    // A tuple as long as the engine's nesting limit lets it be.
    std::string text = "(1";
    for (int i = 2; i <= 200; ++i)
        text += "; " + std::to_string(i);
    graph->SetExpression((text + ")").c_str());
    // The tuple's node, half a graph down, is brought above the overview by
    // one press of Down repeated as often as it takes.
    BreakdownGraphNode* node = Viewport().Root();
    ASSERT_NE(nullptr, node);
    CRect view;
    graph->GetWindowRect(&view);
    const int target = (Viewport().OverviewRect().top - view.top) / 2;
    const int repeat = (CentreOf(node).y - target) / CBreakdownGraphView::LineStep;
    PostMessageA(Graph(), WM_KEYDOWN, repeat > 0 ? VK_DOWN : VK_UP, std::abs(repeat));
    PumpMessages();
    graph->UpdateWindow();
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    // The box is as wide as its text: it is clicked where it shows, right of
    // the overview.
    const BreakdownRect box = Viewport().NodeRect(node);
    const POINT at = {std::max(static_cast<LONG>(box.left + 5), Viewport().OverviewRect().right - view.left + 20),
                      CentreOf(node).y};
    ASSERT_LT(at.x, box.right);
    ASSERT_EQ(BreakdownViewport::GraphArea, Viewport().HitTest({at.x, at.y}));
    ASSERT_EQ(node, Viewport().NodeAt({at.x, at.y}));
    PostClick(Graph(), at);
    PumpMessages();
    ASSERT_EQ(200, results->List().GetItemCount()) << Cell(0, 0);
    EXPECT_EQ("1", Cell(0, CBreakdownResultsView::ResultColumn));
    EXPECT_EQ("200", Cell(199, CBreakdownResultsView::ResultColumn));
    EXPECT_EQ("", Cell(200, CBreakdownResultsView::ResultColumn));
    results->List().EnsureVisible(199, FALSE);
    results->List().UpdateWindow();
    PumpMessages();
}

// A node with a type error lists the errors, each marked in the error column.
TEST_F(BreakdownTabTest, ANodeWithATypeErrorListsItsErrors) {
    Type("1 + \"a\"");
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    BreakdownGraphNode* node = ClickableNode("1 + \"a\"");
    ASSERT_NE(nullptr, node);
    ASSERT_TRUE(node->object->HasTypeError());
    PostClick(Graph(), CentreOf(node));
    PumpMessages();
    ASSERT_GE(results->List().GetItemCount(), 1);
    EXPECT_NE("", Cell(0, CBreakdownResultsView::ResultColumn));
    EXPECT_EQ("yes", Cell(0, CBreakdownResultsView::ErrorColumn));
}

// Evaluating with part of the text selected breaks down only the selection.
TEST_F(BreakdownTabTest, EvaluatesOnlyTheSelection) {
    tab->SetText("2 * 3 = 6");
    editor->SetSel(0, 5);
    tab->Evaluate();
    PumpMessages();
    ASSERT_NE(nullptr, Viewport().Root());
    ASSERT_NE(nullptr, Viewport().Root()->object);
    EXPECT_STREQ("2 * 3", Viewport().Root()->object->Text().CStr());
}

// The wheel zooms by whole notches; zooming stops at both limits, where the
// tab's commands are disabled.
TEST_F(BreakdownTabTest, ZoomsByWheelNotchesToBothLimits) {
    Type("(1; 2; 3) * 10 + 5");
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    // Pictures at three zoom levels, each once the visible boxes are filled.
    const struct {
        const char* name;
        int zoomIns;
        int zoomOuts;
        float scale;
    } levels[] = {{"graph-zoom-1", 0, 0, 1.0f}, {"graph-zoom-2.25", 2, 0, 2.25f}, {"graph-zoom-0.44", 0, 4, 0.444444f}};
    for (const auto& level : levels) {
        for (int i = 0; i < level.zoomIns; ++i)
            tab->ZoomIn();
        for (int i = 0; i < level.zoomOuts; ++i)
            tab->ZoomOut();
        EXPECT_NEAR(level.scale, Viewport().Scale(), 1e-4) << level.name;
        EXPECT_TRUE(PumpUntil([&] { return VisibleFilled(); })) << level.name;
        KeepScreen(level.name);
    }
    tab->ZoomIn();
    tab->ZoomIn();
    const POINT point = EmptyPoint();
    EXPECT_FLOAT_EQ(1.0f, Viewport().Scale());
    PostWheel(60, point);
    EXPECT_FLOAT_EQ(1.0f, Viewport().Scale());
    PostWheel(60, point);
    EXPECT_FLOAT_EQ(1.5f, Viewport().Scale());
    PostWheel(-120, point);
    EXPECT_FLOAT_EQ(1.0f, Viewport().Scale());

    EXPECT_TRUE(tab->CanZoomIn());
    for (int i = 0; i < 20 && tab->CanZoomIn(); ++i)
        PostWheel(120, point);
    EXPECT_FALSE(tab->CanZoomIn());
    EXPECT_GE(Viewport().Scale(), 4.0f);
    const float largest = Viewport().Scale();
    tab->ZoomIn();
    EXPECT_FLOAT_EQ(largest, Viewport().Scale());

    tab->ZoomOut();
    tab->ZoomOut();
    tab->ZoomOut();
    tab->ZoomOut();
    for (int i = 0; i < 40 && tab->CanZoomOut(); ++i)
        PostWheel(-120, point);
    EXPECT_FALSE(tab->CanZoomOut());
    EXPECT_GT(Viewport().Scale(), 0.0f);
    // Nothing is hit or requested below the text scale, and painting goes on.
    PostClick(Graph(), point);
    PumpMessages();
    graph->UpdateWindow();
    tab->ZoomIn();
    EXPECT_TRUE(tab->CanZoomOut());
}

// Scrolling by the bars, the arrow keys, page keys and by dragging the graph.
TEST_F(BreakdownTabTest, ScrollsByBarsKeysAndDrag) {
    // A tall and wide graph.
    std::string text = "(1";
    for (int i = 2; i < 40; ++i)
        text += "; " + std::to_string(i) + " * " + std::to_string(i);
    Put(text + ") + 1");
    ASSERT_NE(nullptr, Viewport().Root());
    const BreakdownScrollRange vertical = Viewport().VerticalRange();
    ASSERT_LT(vertical.min, vertical.max);

    struct Case {
        const char* name;
        std::function<void()> input;
        int dx;
        int dy;
    };
    auto graphHeight = [&] {
        CRect client;
        graph->GetClientRect(&client);
        return static_cast<int>(client.Height());
    };
    const std::vector<Case> cases = {
        {"line down by the bar", [&] { PostMessageA(Graph(), WM_VSCROLL, SB_LINEDOWN, 0); }, 0, -20},
        {"line up by the bar", [&] { PostMessageA(Graph(), WM_VSCROLL, SB_LINEUP, 0); }, 0, 20},
        {"down key", [&] { PostKey(Graph(), VK_DOWN); }, 0, -20},
        {"up key", [&] { PostKey(Graph(), VK_UP); }, 0, 20},
        {"page down key", [&] { PostKey(Graph(), VK_NEXT); }, 0, -graphHeight()},
        {"page up key", [&] { PostKey(Graph(), VK_PRIOR); }, 0, graphHeight()},
    };
    graph->SetFocus();
    PumpMessages();
    for (const Case& step : cases) {
        // From the middle of the range, so that no step meets an end.
        Viewport().ScrollTo(Viewport().Origin().x, (vertical.min + vertical.max) / 2);
        const BreakdownPoint before = Viewport().Origin();
        step.input();
        PumpMessages();
        const int expectedY = std::max(vertical.min, std::min(vertical.max, before.y + step.dy));
        EXPECT_EQ(before.x + step.dx, Viewport().Origin().x) << step.name;
        EXPECT_EQ(expectedY, Viewport().Origin().y) << step.name;
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        GetScrollInfo(Graph(), SB_VERT, &info);
        EXPECT_EQ(-Viewport().Origin().y, info.nPos) << step.name;
    }

    // The bar's top and bottom ends.
    PostMessageA(Graph(), WM_VSCROLL, SB_BOTTOM, 0);
    PumpMessages();
    EXPECT_EQ(vertical.min, Viewport().Origin().y);
    PostMessageA(Graph(), WM_VSCROLL, SB_TOP, 0);
    PumpMessages();
    EXPECT_EQ(vertical.max, Viewport().Origin().y);

    // A drag of the graph moves it with the mouse.
    const POINT from = EmptyPoint();
    const BreakdownPoint before = Viewport().Origin();
    PostMessageA(Graph(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageA(Graph(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y - 30));
    PostMessageA(Graph(), WM_LBUTTONUP, 0, MAKELPARAM(from.x, from.y - 30));
    PumpMessages();
    EXPECT_EQ(std::max(vertical.min, before.y - 30), Viewport().Origin().y);
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Dragging inside the overview moves the view; its edge resizes it, but
// never below its smallest size.
TEST_F(BreakdownTabTest, TheOverviewIsDraggedAndResizedButNotToNothing) {
    std::string text = "(1";
    for (int i = 2; i < 60; ++i)
        text += "; " + std::to_string(i);
    Put(text + ") + 1");
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    PumpMessages();
    KeepScreen("graph-overview");
    const BreakdownRect overview = Viewport().OverviewRect();
    CRect view;
    graph->GetWindowRect(&view);
    // In client coordinates.
    const int left = overview.left - view.left, bottom = overview.bottom - view.top;
    const int top = overview.top - view.top, right = overview.right - view.left;
    const POINT inside = {(left + right) / 2, (top + bottom) / 2};
    ASSERT_EQ(BreakdownViewport::InsideOverview, Viewport().HitTest({inside.x, inside.y}));
    const BreakdownPoint before = Viewport().Origin();
    PostMessageA(Graph(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    PostMessageA(Graph(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x, bottom - 5));
    PostMessageA(Graph(), WM_LBUTTONUP, 0, MAKELPARAM(inside.x, bottom - 5));
    PumpMessages();
    EXPECT_FALSE(before == Viewport().Origin());

    // The top edge dragged to the bottom of the view.
    int edgeY = top;
    for (int y = top - 3; y <= top + 3; ++y)
        if (Viewport().HitTest({inside.x, y}) == BreakdownViewport::OverviewTopEdge)
            edgeY = y;
    ASSERT_EQ(BreakdownViewport::OverviewTopEdge, Viewport().HitTest({inside.x, edgeY}));
    CRect client;
    graph->GetClientRect(&client);
    PostMessageA(Graph(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, edgeY));
    PostMessageA(Graph(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x, client.bottom + 50));
    PostMessageA(Graph(), WM_LBUTTONUP, 0, MAKELPARAM(inside.x, client.bottom + 50));
    PumpMessages();
    const BreakdownRect shrunk = Viewport().OverviewRect();
    EXPECT_GE(shrunk.bottom - shrunk.top, Viewport().SmallestOverviewSide());
    EXPECT_GT(Viewport().OverviewScale(), 0.0f);
    graph->UpdateWindow();
    PumpMessages();
}

// A delivery whose results cannot be stored is left out; the timer goes on
// and the next delivery still reaches its node.
TEST_F(BreakdownTabTest, ADeliveryThatCannotBeStoredIsSkipped) {
    Type("1 + 2");
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    tab->SetText("");
    Type("3 * 4");
    BreakdownObject* root = Viewport().Root()->object;
    const std::uint32_t number = graph->Jobs().NumberOf(root);
    BreakdownDelivery broken;
    broken.expression = number;
    broken.counts = std::make_shared<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{5});
    broken.lines = std::make_shared<std::vector<BreakdownSingleResult>>();
    graph->Jobs().Manager().Deliver(broken);
    graph->CollectAndRequest();
    // The broken delivery is never stored; the worker's own delivery, which
    // a request made at the first paint can bring before it, may be.
    auto holdsTheWorkersResult = [&] {
        const BreakdownResults& results = *root->Results();
        return results.IsEvaluated() && results.LineCount() == 1 && std::string(results.Line(0).text.CStr()) == "12";
    };
    EXPECT_TRUE(!root->Results()->IsEvaluated() || holdsTheWorkersResult());
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    EXPECT_TRUE(holdsTheWorkersResult());
}

// Evaluating again while the worker is in a slow evaluation, and closing the
// tab then: the old evaluation is given up.
TEST_F(BreakdownTabTest, EvaluatesAgainAndClosesWhileTheWorkerRuns) {
    // A few timer ticks send the first requests out.
    auto someTicks = [] {
        int rounds = 0;
        return [rounds]() mutable { return ++rounds > 8; };
    };
    Type("delay 60000 and true");
    PumpUntil(someTicks());
    tab->SetText("");
    Type("7 * 6");
    ASSERT_TRUE(PumpUntil([&] { return VisibleFilled(); }));
    EXPECT_EQ("42", std::string(Viewport().Root()->object->Results()->Line(0).text.CStr()));

    Type("delay 60000 or false");
    PumpUntil(someTicks());
    Close();
    Open();
    EXPECT_TRUE(graph->IsReady());
}

// Deep and huge expressions are drawn or refused, and the window goes on.
TEST_F(BreakdownTabTest, DeepAndHugeExpressionsAreDrawnOrRefused) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"1,500 nested not", NestedNot(1500)},
        {"10,000-token sum", LongSum(5000)},
        {"300 nested parentheses", std::string(300, '(') + "1" + std::string(300, ')')},
        {"syntax error", "1 +"},
    };
    // Straight to the graph: the editor's colouring of such texts is slow
    // under Wine's rich edit control, and not what is tried here.
    for (const auto& expression : cases) {
        graph->SetExpression(expression.second.c_str());
        PumpMessages();
        graph->UpdateWindow();
        EXPECT_NE(nullptr, Viewport().Root()) << expression.first;
        graph->CollectAndRequest();
        PumpMessages();
    }
    KeepScreen("graph-syntax-error");
}

// Without DirectDraw the graph shows the message and takes no expression;
// the editor and the list still work.
TEST_F(BreakdownTabTest, WithoutDirectDrawTheRestOfTheTabWorks) {
    Close();
    CBreakdownGraphView::SetDirectDrawLibrary("missing-ddraw.dll");
    Open();
    CBreakdownGraphView::SetDirectDrawLibrary("ddraw.dll");
    EXPECT_FALSE(graph->IsReady());
    EXPECT_STREQ("Failed to locate ddraw.dll", CBreakdownGraphView::FailureMessage());
    PostText(editor->GetSafeHwnd(), "1 + 1");
    PumpMessages();
    tab->Evaluate();
    PostClick(Graph());
    PostWheel(120, ::CentreOf(Graph()));
    PumpMessages();
    EXPECT_EQ(nullptr, Viewport().Root());
    EXPECT_FALSE(tab->CanZoomIn());
    CString text;
    tab->GetText(text);
    EXPECT_STREQ("1 + 1", text.GetString());
    graph->UpdateWindow();
    KeepScreen("graph-without-directdraw");
}

// Surfaces that cannot be made, on a resize and at the end of an overview
// resize, show the tab's message in place of the graph, with the scroll
// bars still following the view; once they can be made, the next resize
// brings the graph back.
TEST_F(BreakdownTabTest, ASurfaceThatCannotBeMadeShowsTheMessageUntilItCanBe) {
    Close();
    // Wider than any atlas: the back surface of the view, refused from the
    // view's first update on.
    auto wide = [](const DDSURFACEDESC2& description) {
        return (description.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) && description.dwWidth > 700;
    };
    FaultyDirectDraw::Install(wide);
    Open();
    FaultyDirectDraw* fake = FaultyDirectDraw::Last();
    ASSERT_NE(nullptr, fake);
    EXPECT_TRUE(graph->IsReady());
    EXPECT_FALSE(graph->IsDrawing());
    EXPECT_STREQ("Failed to create back surface", graph->Message());
    Put(LongSum(40));
    ASSERT_NE(nullptr, Viewport().Root());
    fake->refuse = nullptr;
    tab->MoveWindow(0, 0, 990, 740);
    PumpMessages();
    ASSERT_TRUE(graph->IsDrawing());
    fake->refuse = wide;
    tab->MoveWindow(0, 0, 900, 740);
    PumpMessages();
    EXPECT_FALSE(graph->IsDrawing());
    ASSERT_NE(nullptr, graph->Message());
    EXPECT_STREQ("Failed to create back surface", graph->Message());
    graph->UpdateWindow();
    KeepScreen("graph-surface-failed");
    CRect smaller;
    graph->GetClientRect(&smaller);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE;
    GetScrollInfo(Graph(), SB_HORZ, &info);
    EXPECT_EQ(smaller.Width() - Viewport().HorizontalRange().min - 1, info.nMax);
    EXPECT_EQ(smaller.Width(), Viewport().LocalRect().right);
    // Sized to nothing and back, with surfaces allowed again.
    fake->refuse = nullptr;
    tab->MoveWindow(0, 0, 0, 0);
    PumpMessages();
    tab->MoveWindow(0, 0, 1000, 740);
    PumpMessages();
    EXPECT_TRUE(graph->IsDrawing());
    EXPECT_EQ(nullptr, graph->Message());
    EXPECT_NE(nullptr, graph->Drawer().BackSurface());

    // The overview's top edge dragged down, its new surface refused.
    const BreakdownRect overview = Viewport().OverviewRect();
    CRect view;
    graph->GetWindowRect(&view);
    const int x = (overview.left + overview.right) / 2 - view.left;
    int edgeY = overview.top - view.top;
    for (int y = edgeY - 3; y <= edgeY + 3; ++y)
        if (Viewport().HitTest({x, y}) == BreakdownViewport::OverviewTopEdge)
            edgeY = y;
    ASSERT_EQ(BreakdownViewport::OverviewTopEdge, Viewport().HitTest({x, edgeY}));
    fake->refuse = [](const DDSURFACEDESC2& description) {
        return (description.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) && description.dwHeight > 100 &&
               description.dwHeight < 200;
    };
    PostMessageA(Graph(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, edgeY));
    PostMessageA(Graph(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, edgeY + 50));
    PostMessageA(Graph(), WM_LBUTTONUP, 0, MAKELPARAM(x, edgeY + 50));
    PumpMessages();
    EXPECT_FALSE(graph->IsDrawing());
    EXPECT_FALSE(Viewport().OverviewRendered());
    fake->refuse = nullptr;
    tab->MoveWindow(0, 0, 990, 740);
    PumpMessages();
    EXPECT_TRUE(graph->IsDrawing());
    Close();
    FaultyDirectDraw::Uninstall();
}

// A display that loses every surface (a mode change, a locked screen): the
// next paint restores them, renders the glyphs and the overview again and
// shows the graph.
TEST_F(BreakdownTabTest, LostSurfacesAreRestoredAndTheGraphDrawnAgain) {
    Close();
    FaultyDirectDraw::Install();
    Open();
    FaultyDirectDraw* fake = FaultyDirectDraw::Last();
    ASSERT_NE(nullptr, fake);
    Put("(1; 2; 3) * 10");
    graph->UpdateWindow();
    struct LostCase {
        const char* name;
        bool restoreAllFails;
        bool restoreFails;
    } cases[] = {{"restored at once", false, false}, {"made again", true, true}};
    for (const LostCase& c : cases) {
        fake->restoreAllFails = c.restoreAllFails;
        fake->restoreFails = c.restoreFails;
        const int builds = graph->Drawer().AtlasBuilds();
        fake->Lose();
        graph->Invalidate(FALSE);
        graph->UpdateWindow();
        EXPECT_EQ(0, fake->LostCount()) << c.name;
        EXPECT_EQ(builds + 1, graph->Drawer().AtlasBuilds()) << c.name;
        EXPECT_TRUE(graph->IsDrawing()) << c.name;
        EXPECT_TRUE(Viewport().OverviewRendered()) << c.name;
        EXPECT_FALSE(Viewport().VisibleNodes().empty()) << c.name;
    }
    // Nothing made again: the message.
    fake->restoreAllFails = fake->restoreFails = true;
    fake->refuse = [](const DDSURFACEDESC2&) { return true; };
    fake->Lose();
    graph->Invalidate(FALSE);
    graph->UpdateWindow();
    EXPECT_FALSE(graph->IsDrawing());
    EXPECT_NE(nullptr, graph->Message());
    fake->refuse = nullptr;
    tab->MoveWindow(0, 0, 990, 740);
    PumpMessages();
    graph->UpdateWindow();
    EXPECT_TRUE(graph->IsDrawing());
    EXPECT_EQ(0, fake->LostCount());
    Close();
    FaultyDirectDraw::Uninstall();
}

// A drag ends when another window takes the mouse: later plain moves
// neither scroll the graph nor resize the overview.
TEST_F(BreakdownTabTest, ADragEndsWhenTheCaptureGoes) {
    std::string text = "(1";
    for (int i = 2; i < 40; ++i)
        text += "; " + std::to_string(i) + " * " + std::to_string(i);
    Put(text + ") + 1");
    ASSERT_NE(nullptr, Viewport().Root());
    Viewport().ScrollTo(Viewport().Origin().x, (Viewport().VerticalRange().min + Viewport().VerticalRange().max) / 2);
    const POINT from = EmptyPoint();
    PostMessageA(Graph(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PumpMessages();
    ASSERT_EQ(Graph(), ::GetCapture());
    // Another window of the program takes the mouse.
    ::SetCapture(window.frame.GetSafeHwnd());
    PumpMessages();
    ::ReleaseCapture();
    const BreakdownPoint before = Viewport().Origin();
    PostMessageA(Graph(), WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y - 30));
    PostMessageA(Graph(), WM_MOUSEMOVE, 0, MAKELPARAM(from.x + 10, from.y - 60));
    PumpMessages();
    EXPECT_EQ(before, Viewport().Origin());
    EXPECT_NE(Graph(), ::GetCapture());
}

} // namespace
