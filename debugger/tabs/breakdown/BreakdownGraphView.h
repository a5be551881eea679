#pragma once
// CBreakdownGraphView: the upper pane of a breakdown tab. It parses an
// expression into a tree and its graph (both kept in the view's arena until
// the next expression), draws the graph with DirectDraw, scrolls and zooms it
// by bars, wheel, keys and drag, and has the visible nodes evaluated on the
// background worker: a 250 ms timer moves the delivered results into the
// nodes and requests the visible nodes that have none. Clicking a node tells
// the selection call-back.
//
// Without DirectDraw the view shows only a message, ignores the mouse and
// the timer, and takes no expression.
#include "debugger/tabs/breakdown/BreakdownSelectionCallback.h"

#include "breakdown/draw/BreakdownDirectDrawer.h"
#include "breakdown/tree/BreakdownEvaluationJobs.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownViewport.h"

#include "framework/CView.h"

#include <cstdint>

#include <string>

class TextStyleArray;

class CBreakdownGraphView : public CView {
public:
    static constexpr UINT_PTR TimerId = 0;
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

    // Parses text and shows its graph; nothing while DirectDraw is not ready.
    // Before the view is first drawn, the text (and the scheme) wait for it:
    // DirectDraw and its surfaces are made only for a view that is shown, so
    // that a document of many such tabs does not make them for every tab.
    void SetExpression(const char* text);
    void SetColorScheme(const TextStyleArray& styles);
    void SetSelectionCallback(BreakdownSelectionCallback* callback) { selection = callback; }

    bool IsReady() const { return ready; }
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
    BreakdownEvaluationJobs jobs;
};
