#pragma once
// CTitlePane: a view with a caption strip (a gradient or the visual-styles
// small caption, an icon and a text) of CaptionHeight pixels above one hosted
// view, which a subclass creates in WM_CREATE. The splitter panes of the tabs
// are caption panes.
#include "framework/CView.h"

#include "foundation/Windows.h"

// The caption icons of the panes: editor panes show EditorPaneIcon, output
// panes OutputPaneIcon; DefaultPaneIcon until one is set.
constexpr UINT DefaultPaneIcon = 199;
constexpr UINT OutputPaneIcon = 200;
constexpr UINT EditorPaneIcon = 201;

class CTitlePane : public CView {
public:
    static constexpr int CaptionHeight = 25;
    // The hosted view's control id.
    static constexpr UINT HostedViewId = 1;

    CTitlePane();
    ~CTitlePane() override;

    // Keeps the pointer: the text must outlive the pane.
    void SetCaption(const char* text);
    const char* GetCaption() const { return caption; }
    // Loads the icon resource of the program as a 16 by 16 icon; a missing
    // resource leaves the pane without an icon.
    void SetIcon(UINT resourceId);
    HICON GetIcon() const { return icon; }
    void SetView(CWnd* view) { hostedView = view; }
    CWnd* GetView() const { return hostedView; }

    void OnDraw(CDC* dc) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The colour of row (0 to CaptionHeight - 1) of the gradient caption.
    static COLORREF GradientRowColor(int row);

protected:
    // Makes the hosted view object of a subclass (null: none), and whether it
    // is sent WM_INITIALUPDATE once created.
    virtual CWnd* MakeHostedView() { return nullptr; }
    virtual bool SendsInitialUpdate() const { return false; }

private:
    LRESULT OnCreate();
    void PlaceHostedView(int width, int height) const;

    const char* caption = "";
    CWnd* hostedView = nullptr;
    HICON icon = nullptr;
};

// A caption pane over a hosted view of class View; splitters create it
// through MakeView.
template <class View, bool InitialUpdate> class CHostingTitlePane : public CTitlePane {
public:
    View* GetHostedView() const { return static_cast<View*>(GetView()); }

protected:
    CWnd* MakeHostedView() override { return new View; }
    bool SendsInitialUpdate() const override { return InitialUpdate; }
};
