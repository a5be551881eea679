#include "debugger/tabs/questions/JinterViewType.h"

#include "debugger/tabs/TabTextLimit.h"
#include "debugger/tabs/questions/ExternalScript.h"
#include "debugger/tabs/questions/RelevanceExport.h"

#include "enginehost/EvaluateForView.h"

#include "foundation/DebuggableException.h"
#include "foundation/TempLocation.h"

#include <algorithm>
#include <cstdio>

namespace {
const char paneCaption[] = "Jinter";

// CR LF and lone LF both become CR LF.
std::string WithCrLf(const char* text) {
    std::string converted;
    for (const char* c = text; *c; ++c) {
        if (*c == '\r' && c[1] == '\n')
            continue;
        if (*c == '\n')
            converted += '\r';
        converted += *c;
    }
    return converted;
}
// Makes line the first visible line. Some rich-edit controls scroll a few
// lines short of what EM_LINESCROLL asks: a second step makes up for it.
void ScrollToLine(CRichEditCtrl& editor, int line) {
    for (int step = 0; step < 3; ++step) {
        const int missing = line - editor.GetFirstVisibleLine();
        if (missing == 0)
            break;
        editor.LineScroll(missing);
    }
}
} // namespace

CJinterViewType::CJinterViewType() : CEditorTabView(TabKind::QuestionAndAnswer), evaluate(EvaluateWithFreshContext) {}

bool CJinterViewType::Create(CWnd* owner, const RECT& rect) {
    if (!CFrameWnd::Create(nullptr, "JinterViewType", WS_CHILD | WS_CLIPCHILDREN, ToCRect(rect), owner))
        return false;
    CRect client;
    GetClientRect(&client);
    CJINTERTitlePane* made = MakePane();
    if (!made->Create(nullptr, "JINTERTitlePane", WS_CHILD | WS_VISIBLE, client, this, PaneId)) {
        // A pane whose window was made deleted itself when it was destroyed.
        if (!CWnd::LastCreationAttached())
            delete made;
        return false;
    }
    pane = made;
    pane->SetCaption(paneCaption);
    pane->SetIcon(EditorPaneIcon);
    editor = &pane->GetHostedView()->GetEditCtrl();
    editor->SetCueText("Q: Enter a Relevance expression here...");
    created = true;
    return true;
}

CJINTERTitlePane* CJinterViewType::MakePane() {
    return new CJINTERTitlePane;
}

void CJinterViewType::SetText(const char* text) {
    if (!editor)
        return;
    editor->SetText(WithCrLf(text ? text : "").c_str());
    ClearModified();
}

void CJinterViewType::ShowStatus() const {
    if (statusWindow)
        ::SetWindowTextA(statusWindow, statusText);
}

void CJinterViewType::Evaluate() {
    if (!editor)
        return;
    AnswerPass pass = ReadPlace();
    editor->GetItems(pass.answers);
    editor->GetQuestions(pass.questions);
    pass.text = editor->GetText(true).GetString();
    if (pass.selectionStart != pass.selectionEnd)
        pass.selectedText = editor->GetSelText().GetString();
    result.elapsed = 0;
    AnswerQuestions(pass, result, options, evaluate);
    if (RefusedOverLimit(pass.text))
        return;
    editor->ReplaceAllText(pass.text.c_str());
    RestorePlace(pass);
    statusText = "Total evaluation time: ";
    statusText += FormatElapsedMilliseconds(result.elapsed);
    ShowStatus();
}

void CJinterViewType::RemoveAnswers() {
    if (!editor)
        return;
    AnswerPass pass = ReadPlace();
    editor->GetItems(pass.answers);
    pass.text = editor->GetText(true).GetString();
    RemoveAnswerLines(pass);
    editor->ReplaceAllText(pass.text.c_str());
    RestorePlace(pass);
}

bool CJinterViewType::RefusedOverLimit(const std::string& text) {
    if (!PassesTabTextLimit(text.size()))
        return false;
    ShowMessage(AnswersTooLargeMessage(HasPath() ? Path().GetString() : "this tab", text.size()).c_str(),
                "Text Too Large");
    return true;
}

AnswerPass CJinterViewType::ReadPlace() const {
    AnswerPass pass;
    pass.firstVisibleLineStart = editor->LineIndex(editor->GetFirstVisibleLine());
    editor->GetSel(pass.selectionStart, pass.selectionEnd);
    return pass;
}

void CJinterViewType::RestorePlace(const AnswerPass& pass) const {
    editor->SetSel(pass.selectionStart, pass.selectionEnd);
    ScrollToLine(*editor,
                 static_cast<int>(editor->LineFromChar(pass.firstVisibleLineStart)) + pass.firstVisibleLinesDown);
}

std::vector<std::string> CJinterViewType::CollectQuestionTexts() const {
    std::vector<std::string> texts;
    if (!editor)
        return texts;
    std::vector<ItemRange> questions;
    editor->GetQuestions(questions);
    const std::string text = editor->GetText(true).GetString();
    for (const ItemRange& question : questions) {
        const size_t start = std::min(static_cast<size_t>(question.byteStart), text.size());
        const size_t end = std::max(start, std::min(static_cast<size_t>(question.byteEnd), text.size()));
        texts.push_back(text.substr(start, end - start));
    }
    return texts;
}

std::string CJinterViewType::BuildRelevanceXml() const {
    return ::BuildRelevanceXml(CollectQuestionTexts());
}

void CJinterViewType::ExportRelevanceXml(const FileLocation& path) const {
    WriteWholeFile(path, BuildRelevanceXml());
}

void CJinterViewType::ShowMessage(const char* text, const char* caption) {
    ::MessageBoxA(m_hWnd, text, caption, MB_OK);
}

void CJinterViewType::RunExternalScript(const std::string& scriptPath) {
    if (!editor)
        return;
    const std::string document = BuildRelevanceXml();
    TempLocation input;
    TempLocation output;
    WriteWholeFile(input.Path(), document);
    // Quoted, so that a path with blanks stays one argument.
    const std::string commandLine = QuotedArgument(scriptPath) + " " + QuotedArgument(input.Path().CStr()) + " " +
                                    QuotedArgument(output.Path().CStr());
    const int timeout = scriptTimeout > 0 ? scriptTimeout : DefaultScriptTimeout;
    if (!RunScriptProcess(scriptPath, commandLine, timeout,
                          [this](const char* text, const char* caption) { ShowMessage(text, caption); }))
        return;
    std::string written;
    try {
        written = ReadWholeFile(output.Path());
    } catch (const DebuggableException&) {
        ShowMessage("Error reading from output file", "Script Error");
    }
    std::string returned;
    if (!ExtractScriptQuestions(written, returned))
        return;
    std::vector<ItemRange> questions;
    editor->GetQuestions(questions);
    std::string text = editor->GetText(true).GetString();
    const int notReturned = ReplaceScriptQuestions(text, questions, returned);
    if (RefusedOverLimit(text))
        return;
    editor->ReplaceAllText(text.c_str());
    if (notReturned > 0) {
        char status[128];
        std::snprintf(status, sizeof status, "The script returned %d of %d questions; %d left unchanged.",
                      static_cast<int>(questions.size()) - notReturned, static_cast<int>(questions.size()),
                      notReturned);
        statusText = status;
        ShowStatus();
    }
}

LRESULT CJinterViewType::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (created && pane->GetSafeHwnd())
            pane->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS:
        if (editor && editor->GetSafeHwnd()) {
            editor->SetFocus();
            editor->UpdateCaretStatus();
            ShowStatus();
            return 0;
        }
        break;
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
