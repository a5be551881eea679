#include "editors/controls/CColorizedRichEditCtrl.h"

#include "editors/ColorSchemeStorage.h"

#include "foundation/OwnerHolder.h"

#include <ole2.h>
#include <richole.h>
#include <tom.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const IID textDocumentInterface = {0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

constexpr float DefaultTabStop = 18.0f;
constexpr DWORD ColoringEvents = ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED;
constexpr COLORREF PromptColor = 0xA0A0A0;

// One reference of a COM interface, released by its holder.
template <class Interface> struct ReleaseInterface {
    using Value = Interface*;
    static Interface* Null() { return nullptr; }
    static void Free(Interface* pointer) { pointer->Release(); }
};
template <class Interface> using ComReference = OwnerHolder<ReleaseInterface<Interface>>;

// Calls a COM getter that hands out one reference; an empty holder when it
// fails.
template <class Interface, class Getter> ComReference<Interface> Obtain(Getter getter) {
    Interface* pointer = nullptr;
    if (FAILED(getter(&pointer)))
        pointer = nullptr;
    return ComReference<Interface>(pointer);
}

// A BSTR copy of narrow text of the ANSI code page, freed with the object.
class WideName {
public:
    explicit WideName(const std::string& text) {
        int count = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
        std::wstring wide(static_cast<size_t>(std::max(count, 1)), L'\0');
        if (count > 0)
            MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], count);
        name = SysAllocString(wide.c_str());
    }
    WideName(const WideName&) = delete;
    WideName& operator=(const WideName&) = delete;
    ~WideName() { SysFreeString(name); }
    BSTR Get() const { return name; }

private:
    BSTR name;
};

long TomBool(bool value) {
    return value ? tomTrue : tomFalse;
}

} // namespace

CColorizedRichEditCtrl::~CColorizedRichEditCtrl() {
    ReleaseTextDocument();
}

void CColorizedRichEditCtrl::ReleaseTextDocument() {
    if (textDocument)
        textDocument->Release();
    textDocument = nullptr;
    ready = false;
}

BOOL CColorizedRichEditCtrl::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= ES_DISABLENOSCROLL;
    return CMyRichEditCtrl::PreCreateWindow(cs);
}

int CColorizedRichEditCtrl::TextLength() const {
    GETTEXTLENGTHEX request = {GTL_PRECISE | GTL_NUMCHARS, CP_ACP};
    return static_cast<int>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request)));
}

void CColorizedRichEditCtrl::Initialize() {
    IRichEditOle* ole = GetIRichEditOle();
    if (!ole)
        return;
    void* document = nullptr;
    HRESULT queried = ole->QueryInterface(textDocumentInterface, &document);
    ole->Release();
    if (FAILED(queried) || !document)
        return;
    textDocument = static_cast<ITextDocument*>(document);
    ready = true;
    textDocument->SetDefaultTabStop(DefaultTabStop);
    stream.SetWindow(m_hWnd);
    SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    SendMessage(EM_SETUNDOLIMIT, 500);

    LoadColorScheme(scheme);
    if (GetStyle() & ES_READONLY)
        ApplyEditorBackground(scheme, true);

    const TextStyle& style = scheme.At(0);
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_PROTECTED | CFM_FACE | CFM_COLOR | CFM_BACKCOLOR;
    format.dwEffects = CFE_PROTECTED | (style.bold ? CFE_BOLD : 0) | (style.italic ? CFE_ITALIC : 0);
    std::strncpy(format.szFaceName, style.face.c_str(), LF_FACESIZE - 1);
    format.crTextColor = style.text;
    format.crBackColor = style.background;
    SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));

    SetEventMask(GetEventMask() | ENM_CHANGE | ENM_KEYEVENTS | ENM_SELCHANGE | ENM_PROTECTED);
}

void CColorizedRichEditCtrl::SetText(const char* text) {
    SetWindowText(text);
    RecolorAll();
}

void CColorizedRichEditCtrl::ReplaceAllText(const char* text) {
    long frozen = 0;
    if (textDocument)
        textDocument->Freeze(&frozen);
    HideSelection(TRUE, FALSE);
    SetSel(0, -1);
    ReplaceSel(text, TRUE);
    SetSel(0, 0);
    HideSelection(FALSE, FALSE);
    RecolorAll();
    if (textDocument)
        textDocument->Unfreeze(&frozen);
}

void CColorizedRichEditCtrl::SetReadOnly(bool readOnly) {
    SetBackgroundColor(FALSE, readOnly ? GetSysColor(COLOR_BTNFACE) : 0xFFFFFF);
    ApplyEditorBackground(scheme, readOnly);
    RecolorAll();
    SendMessage(EM_SETREADONLY, readOnly);
}

void CColorizedRichEditCtrl::SetColorScheme(const TextStyleArray& newScheme) {
    scheme = newScheme;
    RecolorAll();
    Invalidate();
}

void CColorizedRichEditCtrl::SetColorization(ColorizationDriver* driver) {
    colorizer.SetDriver(driver);
    if (ready)
        RecolorAll();
}

void CColorizedRichEditCtrl::RecolorChanges() {
    if (!ready || !colorizer.HasDriver())
        return;
    int length = TextLength();
    if (length > ColorizationLimit) {
        colorizer.Clear();
        return;
    }
    if (length < changeStart)
        changeStart = 0;
    ApplyColorRuns(colorizer.Recolor(changeStart, changeEnd, length - lastLength));
    lastLength = length;
}

void CColorizedRichEditCtrl::RecolorAll() {
    if (!ready)
        return;
    textDocument->SetDefaultTabStop(DefaultTabStop);
    changeStart = 0;
    changeEnd = TextLength();
    RecolorChanges();
}

void CColorizedRichEditCtrl::Suspend() {
    SetEventMask(GetEventMask() & ~ColoringEvents);
    long count = 0;
    textDocument->Freeze(&count);
    textDocument->Undo(tomSuspend, nullptr);
}

void CColorizedRichEditCtrl::Resume() {
    SetEventMask(GetEventMask() | ColoringEvents);
    long count = 0;
    textDocument->Unfreeze(&count);
    textDocument->Undo(tomResume, nullptr);
}

void CColorizedRichEditCtrl::ApplyColorRuns(const std::vector<ColorRun>& runs) {
    if (!ready)
        return;
    Suspend();
    bool readOnly = (GetStyle() & ES_READONLY) != 0;
    bool disabled = !IsWindowEnabled();
    if (readOnly)
        SendMessage(EM_SETREADONLY, FALSE);
    if (disabled)
        EnableWindow(TRUE);

    for (const ColorRun& run : runs) {
        const TextStyle& style = scheme.At(run.style);
        ComReference<ITextRange> range =
            Obtain<ITextRange>([&](ITextRange** out) { return textDocument->Range(run.begin, run.end, out); });
        ComReference<ITextFont> font =
            Obtain<ITextFont>([&](ITextFont** out) { return range ? range->GetFont(out) : E_FAIL; });
        ComReference<ITextFont> duplicate =
            Obtain<ITextFont>([&](ITextFont** out) { return font ? font->GetDuplicate(out) : E_FAIL; });
        if (!duplicate)
            continue;
        WideName name(style.face);
        duplicate->SetItalic(TomBool(style.italic));
        duplicate->SetBold(TomBool(style.bold));
        duplicate->SetForeColor(static_cast<long>(style.text));
        duplicate->SetBackColor(static_cast<long>(style.background));
        duplicate->SetProtected(tomTrue);
        duplicate->SetName(name.Get());
        duplicate->SetSize(static_cast<float>(style.size / 20));
        range->SetFont(duplicate.Get());
    }

    if (readOnly)
        SendMessage(EM_SETREADONLY, TRUE);
    if (disabled)
        EnableWindow(FALSE);
    Resume();
}

LRESULT CColorizedRichEditCtrl::OnProtected(const ENPROTECTED& notification) {
    int start = static_cast<int>(notification.chrg.cpMin);
    int end = static_cast<int>(notification.chrg.cpMax);
    if (notification.msg == WM_KEYDOWN && start == end) {
        if (notification.wParam == VK_BACK)
            --start;
        else if (notification.wParam == VK_DELETE)
            ++end;
    }
    start = std::max(start, 0);
    end = std::max(end, 0);
    if (start > end)
        std::swap(start, end);
    changeStart = start;
    changeEnd = end;
    changePending = true;
    return 0;
}

void CColorizedRichEditCtrl::OnChange() {
    changedOnce = true;
    if (textDocument && !changePending) {
        // A control that did not report the range (Wine's sends no
        // EN_PROTECTED) had the whole previous text replaced, as far as
        // anyone knows.
        changeStart = 0;
        changeEnd = lastLength;
        changePending = true;
    }
    if (textDocument && changePending) {
        RecolorChanges();
        changePending = false;
    }
}

BOOL CColorizedRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        OnChange();
        *result = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == EN_PROTECTED) {
        *result = OnProtected(*reinterpret_cast<const ENPROTECTED*>(lParam));
        return TRUE;
    }
    return CMyRichEditCtrl::OnChildNotify(message, wParam, lParam, result);
}

BOOL CColorizedRichEditCtrl::PreTranslateMessage(MSG* message) {
    if (message->hwnd == m_hWnd && message->message == WM_KEYDOWN &&
        (message->wParam == 'Z' || message->wParam == 'Y') && GetKeyState(VK_CONTROL) < 0)
        PostMessage(WM_RECOLOR_AFTER_UNDO);
    return CMyRichEditCtrl::PreTranslateMessage(message);
}

void CColorizedRichEditCtrl::PaintPrompt() {
    const TextStyle& style = scheme.At(0);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    CRect client;
    GetClientRect(&client);
    RECT area = {client.left, client.top, client.right, client.bottom};
    HBRUSH brush = CreateSolidBrush(style.background);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    int points = style.size / 20;
    HFONT font = CreateFontA(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, style.bold ? 700 : 400,
                             style.italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH, style.face.c_str());
    HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
    SetTextColor(dc, PromptColor);
    SetBkColor(dc, style.background);
    TextOutA(dc, 1, 0, promptText, promptText.GetLength());
    if (font) {
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    EndPaint(m_hWnd, &paint);
}

LRESULT CColorizedRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        long start = 0;
        long end = 0;
        GetSel(start, end);
        if (promptText.IsEmpty() || changedOnce || GetTextLength() != 0 || start != end)
            break;
        PaintPrompt();
        return 0;
    }
    case WM_RECOLOR_AFTER_UNDO:
        RecolorAll();
        return 0;
    case WM_DESTROY:
        ReleaseTextDocument();
        break;
    default:
        break;
    }
    return CMyRichEditCtrl::WindowProc(message, wParam, lParam);
}
