#pragma once
// CBreakdownGraphView: the upper pane of a breakdown tab. It parses an
// expression into a tree and its graph (both kept in the view's arena until
// the next expression), draws the graph with DirectDraw, scrolls and zooms it
// by bars, wheel, keys and drag, and has the visible nodes evaluated on the
// background worker: the delivered results are moved into the nodes, and the
// visible nodes that have none requested, as soon as the worker delivers and
// after every paint that shows such nodes (a message that the worker and the
// paint post), and on a 250 ms timer that also starts each new batch. Clicking a node tells
// the selection call-back.
//
// Without DirectDraw the view shows only a message, ignores the mouse and
// the timer, and takes no expression. A surface that cannot be made (on
// start, on a resize, at the end of an overview resize, or when lost
// surfaces cannot be restored) and fonts that cannot be prepared for a new
// graph show their message in place of the graph, until a later resize or
// expression makes them. A drag ends when the mouse capture goes, however
// it goes.
#include "debugger/tabs/breakdown/BreakdownSelectionCallback.h"

#include "breakdown/draw/BreakdownDirectDrawer.h"
#include "breakdown/tree/BreakdownEvaluationJobs.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownViewport.h"

#include "framework/CView.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>

class TextStyleArray;

class CBreakdownGraphView : public CView {
public:
    static constexpr UINT_PTR TimerId = 0;
    // Posted to the view to collect and request at once.
    static constexpr UINT CollectMessage = WM_APP + 0x138;
    static constexpr UINT TimerPeriod = 250;
    // Time between two batches of requests, in milliseconds.
    static constexpr DWORD BatchPeriod = 500;
    // Pixels per arrow key press.
    static constexpr int LineStep = 20;
    static constexpr int WheelNotch = 120;

    CBreakdownGraphView();
    ~CBreakdownGraphView() override;

    // The library DirectDraw is loaded from ("ddraw.dll"); a test names a
    // missing one to see the view without DirectDraw.
    static void SetDirectDrawLibrary(const char* name);
    // The text shown in place of the graph without DirectDraw.
    static const char* FailureMessage();
    // The text shown in place of the graph now; null while the graph is.
    const char* Message() const;
    // The drawer, for tests that read back what it drew.
    BreakdownDirectDrawer& Drawer() { return drawer; }

    // Parses text and shows its graph; nothing while DirectDraw is not ready.
    // Before the view is first drawn, the text (and the scheme) wait for it:
    // DirectDraw and its surfaces are made only for a view that is shown, so
    // that a document of many such tabs does not make them for every tab.
    void SetExpression(const char* text);
    void SetColorScheme(const TextStyleArray& styles);
    void SetSelectionCallback(BreakdownSelectionCallback* callback) { selection = callback; }

    bool IsReady() const { return ready; }
    // Ready, and the graph shown rather than a failure's message.
    bool IsDrawing() const { return ready && failure.empty(); }
    bool CanZoomIn() const { return ready && viewport.CanZoomIn(); }
    bool CanZoomOut() const { return ready && viewport.CanZoomOut(); }
    void ZoomIn();
    void ZoomOut();

    BreakdownViewport& Viewport() { return viewport; }
    BreakdownEvaluationJobs& Jobs() { return jobs; }
    // The timer's work, also run by tests that drive it directly.
    void CollectAndRequest();

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Changed();
    void UpdateScrollBars();
    void OnScroll(int bar, int code);
    void OnButtonDown(BreakdownPoint point);
    void OnMouseMove(BreakdownPoint point);
    void EndCapture();
    void OnWheel(short delta, BreakdownPoint client);
    bool OnKey(UINT key, int repeat);
    void ShowCursor(LPCSTR cursor);
    void ForgetExpression();
    // Runs a step that makes surfaces: one that cannot be made shows its
    // failure in place of the graph; a step that makes them all clears it.
    template <typename Step> void MakeSurfaces(Step step);
    void Fail(const std::exception& failure);

    // Posts CollectMessage from the worker once per delivery round: at most
    // one is pending at a time.
    class CollectNotice : public BreakdownWorkerObserver {
    public:
        void Delivered(const BreakdownJobRequest&, const BreakdownDelivery&) override { Post(); }
        void Post();
        std::atomic<HWND> window{nullptr};
        std::atomic<bool> pending{false};
    };
    void StartDrawing();

    BreakdownNodeArena arena;
    bool capturing = false;
    bool ready = false;
    // Whether DirectDraw was set up (ready tells whether that worked), and
    // what waits for it.
    bool started = false;
    bool expressionWaits = false;
    std::string waitingExpression;
    bool schemeWaits = false;
    TextStyleArray waitingScheme;
    bool overviewDrag = false;
    int resizeMode = 0;
    BreakdownPoint lastMouse{0, 0};
    std::int16_t wheel = 0;
    BreakdownViewport viewport;
    BreakdownDirectDrawer drawer;
    BreakdownSelectionCallback* selection = nullptr;
    HCURSOR cursor = nullptr;
    std::string failure;
    CollectNotice notice;
    // Last: its worker, which tells the notice, is joined first.
    BreakdownEvaluationJobs jobs{&notice};
};
