#include "framework/CWinApp.h"

#include "framework/Afx.h"
#include "framework/CCmdUI.h"
#include "framework/CCommandLineInfo.h"
#include "framework/CWnd.h"
#include "framework/ExceptionBarrier.h"

#include "foundation/RegistryHelpers.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {
CWinApp* application = nullptr;

bool IsSystemLeadByte(unsigned char c) {
    return IsDBCSLeadByte(c) != FALSE;
}

LRESULT CALLBACK MessageFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && application) {
        BOOL consumed = CallBehindBarrier("message filter hook", FALSE, [&] {
            return application->ProcessMessageFilter(code, reinterpret_cast<MSG*>(lParam));
        });
        if (consumed)
            return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

const UINT systemTimer = 0x0118;
} // namespace

bool RestartsIdleCount(const MSG& message) {
    static POINT lastMouse = {-1, -1};
    if (message.message == WM_PAINT || message.message == systemTimer || message.message == WM_KICKIDLE)
        return false;
    if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE) {
        if (message.pt.x == lastMouse.x && message.pt.y == lastMouse.y)
            return false;
        lastMouse = message.pt;
    }
    return true;
}

CWinApp* AfxGetApp() {
    return application;
}

CWnd* AfxGetMainWnd() {
    return application ? application->m_pMainWnd : nullptr;
}

CWinApp::CWinApp() {
    application = this;
}

CWinApp::~CWinApp() {
    if (messageFilterHook)
        UnhookWindowsHookEx(messageFilterHook);
    if (application == this)
        application = nullptr;
}

void CWinApp::InitializeForModule(HINSTANCE instance) {
    m_hInstance = instance;
    char path[MAX_PATH] = {};
    GetModuleFileNameA(instance, path, MAX_PATH);
    CString name(path);
    name = name.Mid(name.ReverseFind('\\') + 1);
    int dot = name.ReverseFind('.');
    m_pszAppName = dot > 0 ? name.Left(dot) : name;
    CString::SetLeadByteTest(IsSystemLeadByte);
    if (!messageFilterHook)
        messageFilterHook = SetWindowsHookExA(WH_MSGFILTER, MessageFilterHook, nullptr, GetCurrentThreadId());
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

BOOL CWinApp::OnIdle(LONG) {
    return FALSE;
}

BOOL CWinApp::ProcessMessageFilter(int, MSG*) {
    return FALSE;
}

bool CWinApp::OnCmdMsg(UINT id, CCmdUI* update) {
    if (id != ID_HELP)
        return false;
    if (update)
        update->Enable(true);
    else
        OnHelp();
    return true;
}

int CWinApp::Run() {
    LONG idleCount = 0;
    bool idle = true;
    MessageLoopScope loop;
    for (;;) {
        MSG message;
        while (idle && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if (idleCount == 0 && MessageLoopScope::IsOutermost())
                CWnd::DeleteTempMap();
            if (!CallBehindBarrier("idle handler", FALSE, [&] { return OnIdle(idleCount++); }))
                idle = false;
        }
        if (GetMessageA(&message, nullptr, 0, 0) <= 0)
            break;
        if (!CWnd::WalkPreTranslateTree(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (RestartsIdleCount(message)) {
            idle = true;
            idleCount = 0;
        }
    }
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const char* company) {
    m_pszRegistryKey = company;
}

CString CWinApp::GetAppRegistryKey() const {
    if (m_pszRegistryKey.IsEmpty())
        return CString();
    return "Software\\" + m_pszRegistryKey + "\\" + m_pszAppName;
}

CString CWinApp::SectionKey(const char* section) const {
    CString key = GetAppRegistryKey();
    if (!key.IsEmpty() && section && *section)
        key += "\\" + CString(section);
    return key;
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) {
    CString key = SectionKey(section);
    if (key.IsEmpty())
        return static_cast<UINT>(defaultValue);
    return ReadRegistryDwordAt(HKEY_CURRENT_USER, key, entry, static_cast<uint32_t>(defaultValue));
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value) {
    CString key = SectionKey(section);
    return !key.IsEmpty() && WriteRegistryDword(HKEY_CURRENT_USER, key, entry, static_cast<uint32_t>(value), false);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) {
    CString key = SectionKey(section);
    std::string fallback = defaultValue ? defaultValue : "";
    if (key.IsEmpty())
        return CString(fallback);
    return CString(ReadRegistryStringWithDefault(HKEY_CURRENT_USER, key, entry, fallback));
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value) {
    CString key = SectionKey(section);
    if (key.IsEmpty())
        return FALSE;
    if (!entry) {
        if (!section || !*section)
            return FALSE;
        return RegDeleteTreeA(HKEY_CURRENT_USER, key) == ERROR_SUCCESS;
    }
    if (!value) {
        HKEY handle = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS)
            return FALSE;
        RegistryKey owner(handle);
        return RegDeleteValueA(owner.Get(), entry) == ERROR_SUCCESS;
    }
    return WriteRegistryString(HKEY_CURRENT_USER, key, entry, value);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
    std::vector<std::string> arguments;
    for (int i = 1; i < __argc; ++i)
        arguments.push_back(__argv[i]);
    ParseArguments(info, arguments);
}
