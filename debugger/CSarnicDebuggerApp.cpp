#include "debugger/CSarnicDebuggerApp.h"

#include "debugger/DebuggerEngineLoading.h"
#include "debugger/FatalError.h"
#include "debugger/batch/DebugActionFileEvaluator.h"
#include "debugger/batch/SarnicDebuggerCommandLine.h"
#include "debugger/window/SarnicDebuggerDlg.h"
#include "debugger/window/SarnicDebuggerResources.h"

#include "framework/Afx.h"
#include "framework/CWnd.h"

#include "enginehost/ClientStorage.h"
#include "enginehost/JinterFile.h"
#include "enginehost/OpenSSLError.h"
#include "enginehost/OpenSSLStartup.h"
#include "enginehost/RSoPWMIInspectorContext.h"
#include "foundation/CrashDump.h"
#include "foundation/FileLocation.h"
#include "foundation/Windows.h"
#include "network/WinsockState.h"

#include <direct.h>
#include <objbase.h>

#include <cstdlib>
#include <string>

namespace {

const char* const fatalCaption = "Fatal Error!";
const unsigned actionTimeLimitMinutes = 30;

FileLocation ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    const size_t backslash = folder.rfind('\\');
    if (backslash != std::string::npos)
        folder.erase(backslash + 1);
    return FileLocation(folder.c_str());
}

LONG WINAPI CrashDumpFilter(EXCEPTION_POINTERS* pointers) {
    WriteCrashDump(pointers);
    return EXCEPTION_CONTINUE_SEARCH;
}

// The batch modes ask for FIPS mode; a provider that cannot be loaded leaves
// the run outside it, with the failure in the FIPS status.
void InitializeCryptoForBatch() {
    try {
        InitializeOpenSSL(true);
        SetFipsRequest(true, "");
    } catch (const KVE_FIPS_mode_set_Failed& error) {
        SetFipsRequest(true, error.what());
    }
}

} // namespace

BOOL CSarnicDebuggerApp::InitInstance() {
    CWinApp::InitInstance();
    if (CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) != S_OK)
        ReportFatalError("Failed to initialize COM", fatalCaption);
    SetRegistryKey("Korvane");
    RunGuarded();
    DeleteRsopSessionsAtExit();
    CoUninitialize();
    return FALSE;
}

BOOL CSarnicDebuggerApp::ProcessMessageFilter(int code, MSG* message) {
    // The filter runs for every dialog and box of the thread. The main
    // window's keys are its own: they act only on a message for the window or
    // one of its children, and only while it is enabled, so that a key pressed
    // in a box or dialog over it stays with that box.
    HWND mainWindow = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    const bool forMainWindow = mainWindow && message->hwnd &&
                               (message->hwnd == mainWindow || ::IsChild(mainWindow, message->hwnd)) &&
                               ::IsWindowEnabled(mainWindow);
    if (acceleratorTable && forMainWindow && TranslateAcceleratorA(mainWindow, acceleratorTable, message))
        return TRUE;
    return CWinApp::ProcessMessageFilter(code, message);
}

void CSarnicDebuggerApp::RunGuarded() {
    LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(CrashDumpFilter);
    StartUp();
    SetUnhandledExceptionFilter(previous);
}

void CSarnicDebuggerApp::StartUp() {
    const FileLocation programFolder = ProgramFolder();
    if (!StartWinsock(0, 0, nullptr))
        ReportFatalError(GetWinsockStatusText().CStr(), fatalCaption);
    SetClientFolder(programFolder);
    SetStorageFolder(programFolder);
    SetStorageFolder(GetDataFolder());
    SetErrorLogLocation(GetClientFolder()->Child("err.log").CStr());

    CSarnicDebuggerCommandLine commandLine;
    ParseCommandLine(commandLine);
    if (commandLine.ErrorFileGiven())
        SetErrorLogLocation(commandLine.ErrorFile().CStr());
    if (commandLine.BatchSwitchSeen())
        SetQuietMode(true);
    // The files are named relative to the folder the user started in.
    commandLine.MakeFilesAbsolute();
    if (commandLine.IsUsage())
        ReportFatalError(GetUsageText(), "Error reading command line arguments.");

    _chdir(GetDataFolder().CStr());
    if (!LoadEngineAndInspectors())
        return;

    if (commandLine.IsBatch()) {
        InitializeCryptoForBatch();
        std::string reason;
        if (commandLine.QuestionFileMode() == 1) {
            if (!ProcessJinterFile(commandLine.m_strFileName, commandLine.OutputFile(), true, false, true, false,
                                   reason))
                ReportFatalError(
                    BatchFailureText("Relevance evaluation failed!",
                                     QuestionFileReason(commandLine.m_strFileName, commandLine.OutputFile(), reason)),
                    fatalCaption);
        } else {
            if (!DebugActionFileEvaluator::Evaluate(commandLine.m_strFileName, commandLine.OutputFile(),
                                                    actionTimeLimitMinutes, &reason))
                ReportFatalError(BatchFailureText("Action evaluation failed!", reason), fatalCaption);
        }
        // The process ends here, while COM is up: the run's snapshots go first.
        DeleteRsopSessionsAtExit();
        exit(0);
    }
    CSarnicDebuggerDlg dialog(commandLine.m_strFileName, nullptr);
    m_pMainWnd = &dialog;
    AfxEnableControlContainer();
    AfxInitRichEdit();
    LoadAcceleratorTable();
    dialog.DoModal();
    m_pMainWnd = nullptr;
}

void CSarnicDebuggerApp::LoadAcceleratorTable() {
    acceleratorTable =
        LoadAcceleratorsA(m_hInstance ? m_hInstance : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
}
