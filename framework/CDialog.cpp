#include "framework/CDialog.h"

#include "framework/Afx.h"
#include "framework/CDialogTemplate.h"
#include "framework/ExceptionBarrier.h"

#include <cstring>

namespace {
// A copy of the template without WS_VISIBLE, so that the modal loop shows the
// dialog at its first idle.
std::vector<DWORD> HiddenCopy(const DLGTEMPLATE* dialogTemplate) {
    const UINT size = CDialogTemplate::TemplateSize(dialogTemplate);
    std::vector<DWORD> copy((size + 3) / 4);
    std::memcpy(copy.data(), dialogTemplate, size);
    copy[CDialogTemplate::IsExtended(dialogTemplate) ? 3 : 0] &= ~static_cast<DWORD>(WS_VISIBLE);
    return copy;
}
} // namespace

INT_PTR CALLBACK FrameworkDialogProcedure(HWND window, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG)
        return FALSE;
    CDialog* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window));
    if (!dialog)
        return TRUE;
    return CallBehindBarrier("dialog procedure", INT_PTR(TRUE), [&] { return INT_PTR(dialog->OnInitDialog()); });
}

CDialog::CDialog(UINT id, CWnd* parent) : m_pParentWnd(parent), m_nIDHelp(id), templateId(id) {}

CDialog::CDialog(const char* name, CWnd* parent) : m_pParentWnd(parent) {
    if (IS_INTRESOURCE(name))
        templateId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    else
        templateName = name;
}

const char* CDialog::TemplateName() const {
    return templateId ? MAKEINTRESOURCEA(templateId) : static_cast<const char*>(templateName);
}

const DLGTEMPLATE* CDialog::FindTemplate(const char* name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, reinterpret_cast<const char*>(RT_DIALOG));
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE*>(LockResource(loaded)) : nullptr;
}

void CDialog::InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent) {
    indirectTemplate = dialogTemplate;
    if (parent)
        m_pParentWnd = parent;
}

INT_PTR CDialog::DoModal() {
    const DLGTEMPLATE* dialogTemplate = indirectTemplate ? indirectTemplate : FindTemplate(TemplateName());
    if (!dialogTemplate)
        return -1;
    return RunModal(dialogTemplate);
}

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HWND owner) {
    BeginCreation();
    HWND window =
        CreateDialogIndirectParamA(GetModuleHandleA(nullptr), dialogTemplate, owner, FrameworkDialogProcedure, 0);
    EndCreation();
    if (window && !m_hWnd)
        ::DestroyWindow(window);
    return window != nullptr && m_hWnd == window;
}

INT_PTR CDialog::RunModal(const DLGTEMPLATE* dialogTemplate) {
    HWND owner = nullptr;
    if (m_pParentWnd && m_pParentWnd->GetSafeHwnd())
        owner = m_pParentWnd->GetTopLevelParent()->GetSafeHwnd();
    else if (CWnd* mainWindow = AfxGetMainWnd())
        owner = mainWindow != this ? mainWindow->GetSafeHwnd() : nullptr;
    const bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner)
        ::EnableWindow(owner, FALSE);

    m_nModalResult = -1;
    inModalLoop = true;
    std::vector<DWORD> hidden = HiddenCopy(dialogTemplate);
    const bool created = CreateFromTemplate(reinterpret_cast<const DLGTEMPLATE*>(hidden.data()), owner);
    bool shown = false;
    auto show = [&] {
        if (!shown && m_hWnd) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            ::UpdateWindow(m_hWnd);
        }
        shown = true;
    };
    LONG idleCount = 0;
    bool idle = true;
    MessageLoopScope loop;
    while (created && inModalLoop && m_hWnd) {
        MSG message;
        while (idle && inModalLoop && !PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            show();
            if (idleCount == 0 && MessageLoopScope::IsOutermost())
                CWnd::DeleteTempMap();
            if (!SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
        }
        if (!inModalLoop)
            break;
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            m_nModalResult = -1;
            break;
        }
        if (!WalkPreTranslateTree(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
            show();
        if (RestartsIdleCount(message)) {
            idle = true;
            idleCount = 0;
        }
    }
    inModalLoop = false;

    if (enableOwner)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        if (owner && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        DestroyWindow();
    }
    return m_nModalResult;
}

void CDialog::RememberTemplate(const char* name) {
    if (IS_INTRESOURCE(name)) {
        templateId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
        if (!m_nIDHelp)
            m_nIDHelp = templateId;
    } else {
        templateName = name;
    }
}

BOOL CDialog::Create(const char* name, CWnd* parent) {
    RememberTemplate(name);
    const DLGTEMPLATE* dialogTemplate = FindTemplate(name);
    return dialogTemplate && CreateIndirect(dialogTemplate, parent);
}

BOOL CDialog::Create(UINT id, CWnd* parent) {
    return Create(MAKEINTRESOURCEA(id), parent);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent) {
    if (parent)
        m_pParentWnd = parent;
    return CreateFromTemplate(dialogTemplate, m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    if (inModalLoop)
        inModalLoop = false;
    else if (m_hWnd)
        ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    const bool input = (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST) ||
                       (message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST);
    if (!input || !m_hWnd || (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd)))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, message);
}
