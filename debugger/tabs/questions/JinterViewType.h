#pragma once
// CJinterViewType: the question-and-answer tab. Its editor holds a question
// file; evaluating writes every question's answers under it, in place (old
// answers removed first, caret and scroll kept), and the total time goes to
// the main window's status text.
#include "debugger/tabs/EditorTabView.h"
#include "debugger/tabs/TitlePanes.h"
#include "debugger/tabs/questions/AnswerBlocks.h"
#include "foundation/FileLocation.h"

#include "framework/CFrameWnd.h"
#include "framework/Win32Geometry.h"

class CJinterViewType : public CFrameWnd, public CEditorTabView {
public:
    // The caption pane's control id.
    static constexpr UINT PaneId = 1;

    CJinterViewType();

    void Evaluate() override;
    bool Create(CWnd* owner, const RECT& rect) override;
    void SetText(const char* text) override;
    void SetStatusWindow(HWND status) override { statusWindow = status; }
    void SetShowTime(bool show) override { options.showTime = show; }
    void SetShowTypes(bool show) override { options.showTypes = show; }
    void SetShowFingerprint(bool show) override { options.showFingerprint = show; }
    void SetPercentEncodeResults(bool encode) override { result.SetEscapeValues(encode); }
    void SetInsertNewlines(bool insert) override { options.insertNewlines = insert; }
    void SetScriptTimeout(int seconds) override { scriptTimeout = seconds; }
    bool HasActiveEditor() override { return created; }
    CColorizedRichEditCtrl* GetEditCtrl() override { return editor; }
    bool IsRunning() override { return false; }
    bool CanClose() override { return true; }
    CFrameWnd* Frame() override { return this; }

    // Deletes every answer line as one undoable edit.
    void RemoveAnswers();

    // The relevance of every question, in order.
    std::vector<std::string> CollectQuestionTexts() const;
    // The hand-over document of the questions.
    std::string BuildRelevanceXml() const;
    // Writes the hand-over document to the file (whole or not at all);
    // throws the file errors.
    void ExportRelevanceXml(const FileLocation& path) const;
    // Hands the questions to the script and replaces them by those it gives
    // back, as one undoable edit; questions it does not give back stay, and
    // the status text says how many.
    void RunExternalScript(const std::string& scriptPath);
    // The time-out of a script run when none was set.
    static constexpr int DefaultScriptTimeout = 30;

    CJINTERRichEditCtrl* Editor() const { return editor; }
    CJINTERTitlePane* Pane() const { return pane; }
    const CString& StatusText() const { return statusText; }
    const AnswerOptions& Options() const { return options; }
    // Seconds, or 0 while none was set.
    int ScriptTimeout() const { return scriptTimeout; }

protected:
    // A message box over the tab; caption null is the system's default.
    virtual void ShowMessage(const char* text, const char* caption);
    CColorizedRichEditCtrl* DocumentEditor() const override { return editor; }
    // The caption pane object, made with new; it deletes itself once its
    // window is destroyed.
    virtual CJINTERTitlePane* MakePane();

public:
    // Replaces the evaluation routine (tests); the default evaluates with a
    // fresh engine context.
    void SetEvaluator(AnswerEvaluator evaluator) { evaluate = std::move(evaluator); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowStatus() const;
    // Whether the text that is to replace the editor's passes the limit of a
    // tab's text; if so, says so, and the editor is left as it is.
    bool RefusedOverLimit(const std::string& text);
    // The editor's selection and first visible line, as a pass takes them.
    AnswerPass ReadPlace() const;
    // Selects the pass's selection and scrolls its first visible line to the
    // top.
    void RestorePlace(const AnswerPass& pass) const;

    EvaluationResult result;
    AnswerOptions options;
    AnswerEvaluator evaluate;
    CJINTERTitlePane* pane = nullptr;
    CJINTERRichEditCtrl* editor = nullptr;
    bool created = false;
    int scriptTimeout = 0;
    HWND statusWindow = nullptr;
    CString statusText;
};
