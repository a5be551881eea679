#pragma once
// The tab interface: every tab of the main window is a frame window of one of
// four kinds that also derives from CRelevanceView (after CFrameWnd). The main
// window and the document files reach a tab only through these operations;
// the slot order of the virtual operations is fixed.
#include "framework/Afx.h"
#include "framework/base/CString.h"

#include "foundation/DebuggableException.h"

#include <memory>

class CColorizedRichEditCtrl;
class DocumentBinding;
class CFrameWnd;
class CWnd;
class TextStyleArray;

// The tab kinds, as documents and the profile value "ViewType" store them.
enum class TabKind : int {
    QuestionAndAnswer = 1,
    SingleClause = 2,
    GraphicalBreakdown = 3,
    Action = 4,
};

// The number stored for a kind, and the kind of a stored number; false for a
// number outside 1 to 4.
inline int TabKindNumber(TabKind kind) {
    return static_cast<int>(kind);
}
inline bool TabKindFromNumber(int number, TabKind& kind) {
    if (number < 1 || number > 4)
        return false;
    kind = static_cast<TabKind>(number);
    return true;
}

class NoRelevanceTabSelectedException : public ExceptionPL {
public:
    NoRelevanceTabSelectedException() : ExceptionPL("There is no relevance tab selected") {}
};

class CRelevanceView {
public:
    explicit CRelevanceView(TabKind kind) : kind(kind) {}
    CRelevanceView(const CRelevanceView&) = delete;
    CRelevanceView& operator=(const CRelevanceView&) = delete;

    virtual ~CRelevanceView() {}
    // Evaluates the tab's text or selection (an action tab runs its script
    // without debugging).
    virtual void Evaluate() = 0;
    virtual void SetColorScheme(const TextStyleArray& scheme) = 0;
    // Creates the frame window as a child of owner over rect, with its panes.
    virtual bool Create(CWnd* owner, const RECT& rect) = 0;
    virtual bool IsModified() = 0;
    // Clears the modified mark, then the editor's modified flag.
    virtual void MarkSaved() {
        modifiedMark = false;
        ClearModified();
    }
    // Replaces the text; the tab is unmodified afterwards.
    virtual void SetText(const char* text) = 0;
    virtual void GetText(CString& text) = 0;
    // Kept for the slot order; nothing calls it.
    virtual bool ReservedQuery() { return false; }
    virtual void SetStatusWindows(HWND line, HWND column) = 0;
    virtual void SetStatusWindow(HWND status) = 0;
    // Display options take effect at the tab's next evaluation or run.
    virtual void SetShowTime(bool show) = 0;
    virtual void SetShowTypes(bool show) = 0;
    virtual void SetShowFingerprint(bool show) = 0;
    virtual void SetPercentEncodeResults(bool encode) = 0;
    virtual void SetInsertNewlines(bool insert) = 0;
    virtual void SetScriptTimeout(int seconds) = 0;
    // Whether editing commands and find may act on GetEditCtrl now.
    virtual bool HasActiveEditor() = 0;
    virtual CColorizedRichEditCtrl* GetEditCtrl() = 0;
    // True while an action run or parse is in progress.
    virtual bool IsRunning() = 0;
    // False (after telling the user why) while the tab must stay open.
    virtual bool CanClose() = 0;
    virtual void ClearModified() = 0;

    // The frame window of the tab (the object that derives from this one).
    virtual CFrameWnd* Frame() = 0;

    TabKind Kind() const { return kind; }
    const CString& Path() const { return path; }
    bool HasPath() const { return hasPath; }
    // Binds the tab to a document path.
    void SetPath(const CString& newPath) {
        path = newPath;
        hasPath = true;
    }
    // Unbinds the tab: empty path, no has-path flag.
    void ClearPath() {
        path.Empty();
        hasPath = false;
    }
    bool IsSaved() const { return saved; }
    void SetSaved(bool value) { saved = value; }
    bool HasModifiedMark() const { return modifiedMark; }
    void SetModifiedMark(bool value) { modifiedMark = value; }
    int TabNumber() const { return tabNumber; }
    void SetTabNumber(int number) { tabNumber = number; }
    // The document of several tabs that the tab was opened from, shared by
    // those tabs (the document files define it); null for none.
    const std::shared_ptr<DocumentBinding>& Document() const { return document; }
    void SetDocument(std::shared_ptr<DocumentBinding> binding) { document = std::move(binding); }

private:
    TabKind kind;
    CString path;
    bool hasPath = false;
    bool saved = false;
    bool modifiedMark = false;
    int tabNumber = 0;
    std::shared_ptr<DocumentBinding> document;
};

// Makes the frame object of a tab kind (not yet created as a window); null
// for a kind outside 1 to 4. Defined once, beside the four tab kinds.
CRelevanceView* MakeTabFrame(TabKind kind);
