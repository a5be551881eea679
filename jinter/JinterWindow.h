#pragma once
// JinterWindow: the main window of Jinter, a RichEdit 1.0 control holding the
// document as plain text below a toolbar, with the document and edit commands
// of its own and the find, print, mail and Question/Answer commands of the
// modules beside it. One object per main window; the object must outlive its
// window.
#include "foundation/Windows.h"

#include "jinter/DocumentPrinter.h"
#include "jinter/FindDialog.h"
#include "jinter/MailForm.h"

#include <commdlg.h>
#include <string>

class JinterPrompter;
class JinterServices;

class JinterWindow {
public:
    JinterWindow(HINSTANCE instance, JinterServices& services, JinterPrompter& prompter);
    JinterWindow(const JinterWindow&) = delete;
    JinterWindow& operator=(const JinterWindow&) = delete;

    // Registers "JinterWindowClassName"; false when that fails.
    static bool RegisterWindowClass(HINSTANCE instance);
    // Creates the main window (hidden); false when the window or its editor
    // was not made.
    bool Create();

    HWND Window() const { return window; }
    HWND Editor() const { return editor; }
    HWND Toolbar() const { return toolbar; }
    const std::string& DocumentFolder() const { return documentFolder; }
    const std::string& DocumentName() const { return documentName; }
    bool IsModified() const;

    // Document commands. A path is split at its last backslash into folder
    // and name once it was loaded or saved.
    void NewDocument();
    void OpenDocument();
    bool SaveDocument();
    bool SaveDocumentAs();
    // Opens the file as a dropped one would be.
    void OpenDroppedFile(const char* path);
    // The document named on the command line; false when it did not load.
    bool OpenInitialDocument(const char* path);
    // True to go on: nothing to save, saved, or the user said No.
    bool ConfirmDiscardChanges();

    // The editor's whole text into the file, replacing it only once fully
    // written; shows the messages of its failures.
    bool SaveDocumentFile(const char* path);
    // The whole file into the editor, its text limit raised to fit it. A file
    // that the editor cannot take whole is refused with a message, and the
    // editor keeps the text and modify flag it had.
    bool LoadDocumentFile(const char* path);
    bool GetEditorText(std::string& text) const;

    // Question/Answer and Strip Answers (QuestionAnswer.h) on this window.
    bool AskQuestions(bool postErrors, bool postTimes, bool evaluate, bool postTypes);
    bool StripAnswers();

    void ShowFindDialog();
    // Searches forward from the end of the selection; beeps when not found.
    bool FindNext();
    void PrintDocument();
    void PrintSetup();
    bool SendMail();

    void SetMailFields(const std::string& address, const std::string& subject);
    void SetMailHandler(const MailHandlerKey& key) { mailHandler = key; }
    void SetFindText(const std::string& text, bool matchCase);
    const std::string& FindText() const { return find.text; }
    bool MatchCase() const { return find.matchCase; }
    bool PostErrors() const { return postErrors; }
    bool PostTimes() const { return postTimes; }
    bool PostTypes() const { return postTypes; }

private:
    // How a command's menu item shows.
    struct CommandState {
        bool enabled;
        bool checked;
    };
    // One command of the window: its id, what it does, and the rule that
    // decides its menu item's state when a menu opens (null: enabled and not
    // checked, left as the menu resource has it).
    struct Command {
        UINT id;
        void (*run)(JinterWindow& window);
        CommandState (*state)(const JinterWindow& window);
    };
    static const Command commands[];

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCreate();
    void OnSize();
    bool OnCommand(UINT id);
    void OnDropFiles(WPARAM drop);
    void UpdateMenuState(HMENU menu);
    bool HasSelection() const;
    void SetDocumentPath(const char* path);
    void SetDocumentTitle();
    void ClearModified();
    void InitializeFileRequest(OPENFILENAMEA& request, char* file, char* title, const char* initialFolder);
    int Message(const char* text, const char* caption, UINT flags);

    HINSTANCE instance;
    JinterServices& services;
    JinterPrompter& prompter;
    HWND window = nullptr;
    HWND toolbar = nullptr;
    HWND editor = nullptr;
    std::string documentFolder;
    std::string documentName = "Untitled";
    std::string mailAddress;
    std::string mailSubject;
    MailHandlerKey mailHandler;
    FindSettings find;
    bool postErrors = true;
    bool postTimes = false;
    bool postTypes = false;
    DocumentPrinter printer;
};
