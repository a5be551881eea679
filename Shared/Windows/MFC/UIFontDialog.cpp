#include "Shared/Windows/MFC/UIFontDialog.h"

#include "framework/CDialogTemplate.h"

#include "foundation/DeviceContext.h"
#include "foundation/PlatformHandles.h"

#include <cstddef>
#include <cstdlib>
#include <exception>

namespace {

// A copy of a template in the message font, locked in global memory for the
// holder's lifetime.
class MessageFontTemplate {
public:
    explicit MessageFontTemplate(const DLGTEMPLATE* source) {
        NONCLIENTMETRICSA metrics = {};
        // The structure without the padded-border field, which older systems
        // refuse.
        metrics.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        SystemParametersInfoChecked(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
        HDC screen = GetDC(nullptr);
        const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        const int pointSize = MulDiv(std::abs(metrics.lfMessageFont.lfHeight), 72, pixelsPerInch);
        CDialogTemplate copy(source);
        copy.SetFont(metrics.lfMessageFont.lfFaceName, static_cast<WORD>(pointSize));
        memory = copy.Detach();
        locked = static_cast<const DLGTEMPLATE*>(GlobalLock(memory));
        if (!locked) {
            const DWORD error = GetLastError();
            GlobalFree(memory);
            Windows::ThrowWindowsError(Windows::Error(error));
        }
    }
    MessageFontTemplate(const MessageFontTemplate&) = delete;
    MessageFontTemplate& operator=(const MessageFontTemplate&) = delete;
    ~MessageFontTemplate() noexcept(false) {
        GlobalUnlock(memory);
        // A failure is thrown unless the dialog's own exception is on its way.
        if (GlobalFree(memory) && std::uncaught_exceptions() == 0)
            ThrowLastError();
    }
    const DLGTEMPLATE* Get() const { return locked; }

private:
    HGLOBAL memory = nullptr;
    const DLGTEMPLATE* locked = nullptr;
};

bool UsesMessageFont() {
    return IsWindowsVersionAtLeast(6, 0);
}

} // namespace

INT_PTR CUIFontDialog::DoModal() {
    const DLGTEMPLATE* dialogTemplate = indirectTemplate ? indirectTemplate : FindTemplate(TemplateName());
    if (!dialogTemplate)
        return -1;
    if (!UsesMessageFont())
        return RunModal(dialogTemplate);
    MessageFontTemplate copy(dialogTemplate);
    return RunModal(copy.Get());
}

BOOL CUIFontDialog::Create(const char* name, CWnd* parent) {
    RememberTemplate(name);
    const DLGTEMPLATE* dialogTemplate = FindTemplate(name);
    if (!dialogTemplate)
        return FALSE;
    if (!UsesMessageFont())
        return CreateIndirect(dialogTemplate, parent);
    MessageFontTemplate copy(dialogTemplate);
    return CreateIndirect(copy.Get(), parent);
}

BOOL CUIFontDialog::Create(UINT id, CWnd* parent) {
    return Create(MAKEINTRESOURCEA(id), parent);
}
