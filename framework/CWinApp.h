#pragma once
// CWinApp: the program's one application object. A program defines one
// static object of a class derived from it; the framework's WinMain then
// runs InitInstance, and Run when InitInstance returns true.
#include "framework/base/CString.h"

#include "foundation/Windows.h"

class CCommandLineInfo;
class CCmdUI;
class CWnd;

class CWinApp {
public:
    // Registers the object as the process's application (AfxGetApp). At most
    // one exists at a time.
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    // Called once by WinMain; false ends the program without Run.
    virtual BOOL InitInstance();
    // The message loop with idle processing; returns ExitInstance's result.
    virtual int Run();
    // Called at the end of Run, or by WinMain when InitInstance failed; the
    // result is the process's exit code.
    virtual int ExitInstance();
    // Idle processing of the main loop, count 0, 1, 2, ... since the last
    // input message; true asks for more idle calls.
    virtual BOOL OnIdle(LONG count);
    // Offered every message of the system's modal loops (menus, message
    // boxes) and of the framework's own modal dialogs, through the thread's
    // message-filter hook; true consumes the message. The framework's own
    // answers false.
    virtual BOOL ProcessMessageFilter(int code, MSG* message);
    // Commands that no window handled come here; the framework's own knows
    // ID_HELP, always enabled, which runs OnHelp.
    virtual bool OnCmdMsg(UINT id, CCmdUI* update);
    // The help command; the framework's own does nothing.
    virtual void OnHelp() {}

    // The profile then lies under HKEY_CURRENT_USER\Software\<company>\<m_pszAppName>.
    void SetRegistryKey(const char* company);
    // HKEY_CURRENT_USER\Software\<company>\<application>, or empty when no
    // registry key was set.
    CString GetAppRegistryKey() const;

    // Profile values under the application key and the section (an empty
    // section is the application key itself). Without a registry key, or
    // when the value is missing or of another type, the readers give the
    // default and the writers return false.
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    // A null value deletes the entry; a null entry deletes the whole section.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);

    // Feeds the process's arguments after the program name to info.
    void ParseCommandLine(CCommandLineInfo& info);

    // Set by WinMain before InitInstance.
    HINSTANCE m_hInstance = nullptr;
    // The module's base name without folder and extension.
    CString m_pszAppName;
    // The company key given to SetRegistryKey; empty until then.
    CString m_pszRegistryKey;
    // The main window; not owned. Its PreTranslateMessage ends the chain of
    // windows offered each message.
    CWnd* m_pMainWnd = nullptr;

    // Sets m_hInstance and m_pszAppName from the module and installs the
    // message-filter hook; called by WinMain, and by tests that need no
    // WinMain.
    void InitializeForModule(HINSTANCE instance);

private:
    CString SectionKey(const char* section) const;
    HHOOK messageFilterHook = nullptr;
};

// The application object; null when there is none.
CWinApp* AfxGetApp();
// The application's main window; null when there is none.
CWnd* AfxGetMainWnd();
