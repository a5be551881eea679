#pragma once
// Tabs and prompts without windows for the document tests: fake views that
// keep their text, a tab list that keeps captions, and a prompter that
// records every box and dialog and gives the answers queued for it.
#include "debugger/documents/DocumentFiles.h"

#include <cderr.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class FakeView : public CRelevanceView {
public:
    explicit FakeView(TabKind kind) : CRelevanceView(kind) {}
    void Evaluate() override {}
    void SetColorScheme(const TextStyleArray&) override {}
    bool Create(CWnd*, const RECT&) override { return true; }
    bool IsModified() override { return modified; }
    void SetText(const char* newText) override {
        text = newText;
        modified = false;
    }
    void GetText(CString& out) override { out = CString(text); }
    void SetStatusWindows(HWND, HWND) override {}
    void SetStatusWindow(HWND) override {}
    void SetShowTime(bool) override {}
    void SetShowTypes(bool) override {}
    void SetShowFingerprint(bool) override {}
    void SetPercentEncodeResults(bool) override {}
    void SetInsertNewlines(bool) override {}
    void SetScriptTimeout(int) override {}
    bool HasActiveEditor() override { return true; }
    CColorizedRichEditCtrl* GetEditCtrl() override { return nullptr; }
    bool IsRunning() override { return false; }
    bool CanClose() override { return true; }
    void ClearModified() override { modified = false; }
    CFrameWnd* Frame() override { return nullptr; }

    // Edits the text as a user would: the tab becomes modified and its
    // caption gets the modified mark.
    void Edit(const std::string& newText) {
        text = newText;
        modified = true;
    }

    std::string text;
    bool modified = false;
};

class FakeTabs : public DocumentTabs {
public:
    CRelevanceView* AddTab(TabKind kind, const CString& caption, bool select) override {
        if (failAdding)
            return nullptr;
        views.emplace_back(new FakeView(kind));
        captions.push_back(caption.Str());
        selected.push_back(select);
        return views.back().get();
    }
    bool GetTabCaption(CRelevanceView* view, CString& caption) override {
        int index = IndexOf(view);
        if (index < 0)
            return false;
        caption = CString(captions[index]);
        return true;
    }
    void SetTabCaption(CRelevanceView* view, const CString& caption) override {
        int index = IndexOf(view);
        if (index >= 0)
            captions[index] = caption.Str();
    }

    void SetTabModified(CRelevanceView* view) override {
        int index = IndexOf(view);
        if (index >= 0)
            views[index]->modified = true;
    }
    // Closes a tab: the view is gone.
    void Close(size_t index) {
        views.erase(views.begin() + static_cast<std::ptrdiff_t>(index));
        captions.erase(captions.begin() + static_cast<std::ptrdiff_t>(index));
        selected.erase(selected.begin() + static_cast<std::ptrdiff_t>(index));
    }

    int IndexOf(CRelevanceView* view) const {
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i].get() == view)
                return static_cast<int>(i);
        return -1;
    }
    FakeView& View(size_t index) { return *views.at(index); }
    // Marks a tab modified as the main window does.
    void Modify(size_t index, const std::string& text) {
        views.at(index)->Edit(text);
        views[index]->SetModifiedMark(true);
        captions[index] += "*";
    }

    std::vector<std::unique_ptr<FakeView>> views;
    std::vector<std::string> captions;
    std::vector<bool> selected;
    bool failAdding = false;
};

class FakePrompter : public DocumentPrompter {
public:
    struct Message {
        std::string text;
        std::string caption;
        UINT flags;
    };
    struct FileDialog {
        int mode;
        std::string title;
        std::string initialFolder;
        std::string filter;
        DWORD flags;
        DWORD maxFile;
    };

    int ShowMessage(HWND, const char* text, const char* caption, UINT flags) override {
        messages.push_back(Message{text, caption, flags});
        if (answers.empty())
            return IDOK;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool RunFileDialog(OPENFILENAMEA& request, int mode) override {
        std::string filter;
        for (const char* pair = request.lpstrFilter; pair && *pair; pair += strlen(pair) + 1)
            filter += std::string(pair) + "|";
        dialogs.push_back(FileDialog{mode, request.lpstrTitle ? request.lpstrTitle : "",
                                     request.lpstrInitialDir ? request.lpstrInitialDir : "<none>", filter,
                                     request.Flags, request.nMaxFile});
        if (chosenFiles.empty())
            return false;
        std::string chosen = chosenFiles.front();
        chosenFiles.pop_front();
        // As the system dialog: a path without room fails with the error
        // FNERR_BUFFERTOOSMALL.
        if (chosen.size() + 1 > request.nMaxFile) {
            dialogError = FNERR_BUFFERTOOSMALL;
            return false;
        }
        memcpy(request.lpstrFile, chosen.c_str(), chosen.size() + 1);
        return true;
    }
    DWORD FileDialogError() override { return dialogError; }
    DWORD dialogError = 0;

    std::vector<Message> messages;
    std::deque<int> answers;
    std::vector<FileDialog> dialogs;
    // A file dialog with none left is cancelled.
    std::deque<std::string> chosenFiles;
};
