#include "editors/controls/CColorizedRichEditCtrl.h"

#include "editors/ColorSchemeStorage.h"
#include "editors/ColoredRtf.h"
#include "editors/TextCharacterStream.h"

#include "foundation/OwnerHolder.h"

#include <ole2.h>
#include <richole.h>
#include <tom.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>

namespace {

const IID textDocumentInterface = {0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D}};

constexpr float DefaultTabStop = 18.0f;
constexpr DWORD ColoringEvents = ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED;
constexpr COLORREF PromptColor = 0xA0A0A0;
// The replacements whose undo is kept.
constexpr size_t KeptReplacements = 32;
// A long plain text goes in in pieces of this many lines.
constexpr int PutLines = 500;
// A whole recolouring with more runs than this is streamed in with its text.
constexpr size_t StreamedRuns = 64;
// The characters read on either side of the caret to find the change of a
// text too long to be read whole after every edit.
constexpr int CaretWindow = 512;
// A change list with more runs than this is applied as one Default run over
// all of it and then its other runs.
constexpr size_t DefaultFirstRuns = 32;

// The runs of a change list (contiguous, in text order) to apply: with many
// runs, one Default run over all of them replaces the Default ones.
std::vector<ColorRun> RunsToApply(const std::vector<ColorRun>& runs) {
    if (runs.size() <= DefaultFirstRuns)
        return runs;
    std::vector<ColorRun> applied = {ColorRun{0, 27, runs.front().begin, runs.back().end}};
    for (const ColorRun& run : runs)
        if (run.style != 0)
            applied.push_back(run);
    return applied;
}

// Feeds a rich-text document to EM_STREAMIN.
struct StreamSource {
    const std::string* text;
    size_t position;
};

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
    StreamSource* source = reinterpret_cast<StreamSource*>(cookie);
    size_t count = std::min(static_cast<size_t>(std::max(size, 0L)), source->text->size() - source->position);
    std::memcpy(buffer, source->text->data() + source->position, count);
    source->position += count;
    *read = static_cast<LONG>(count);
    return 0;
}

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

// The text as a rich-edit control holds it: CR LF and lone LF become CR.
std::string ControlParagraphs(const char* text) {
    std::string paragraphs;
    for (const char* c = text; *c; ++c) {
        if (*c == '\r' && c[1] == '\n')
            ++c;
        paragraphs += *c == '\n' ? '\r' : *c;
    }
    return paragraphs;
}

// A paste of more bytes or lines than these replaces the whole text, in
// pieces, rather than go in in one piece.
constexpr size_t PastedInPlaceBytes = 16384;
constexpr int PastedInPlaceLines = 200;

// The clipboard's plain text (CF_TEXT, up to its first NUL); false when it
// holds none or cannot be opened.
bool ReadClipboardText(HWND owner, std::string& text) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(owner))
        return false;
    bool read = false;
    if (HANDLE memory = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(memory))) {
            const size_t size = GlobalSize(memory);
            text.assign(bytes, strnlen(bytes, size));
            GlobalUnlock(memory);
            read = true;
        }
    }
    CloseClipboard();
    return read;
}

// Whether the text has more than count line breaks (CR LF counting one).
bool HasMoreLinesThan(const char* text, int count) {
    int lines = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == '\r' && c[1] == '\n')
            ++c;
        if ((*c == '\r' || *c == '\n') && ++lines > count)
            return true;
    }
    return false;
}

// The length of the first piece of at most PutLines lines of text, ending
// after a line break (a CR LF pair kept whole) or at the text's end.
size_t PieceLength(const char* text) {
    int lines = 0;
    const char* c = text;
    while (*c && lines < PutLines) {
        if (*c == '\r' && c[1] == '\n')
            ++c;
        if (*c == '\r' || *c == '\n')
            ++lines;
        ++c;
    }
    return static_cast<size_t>(c - text);
}

// Bytes of the ANSI code page.
std::string Narrowed(const std::wstring& text) {
    int count =
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(std::max(count, 0)), '\0');
    if (count > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &bytes[0], count, nullptr, nullptr);
    return bytes;
}

std::wstring Widened(const std::string& text) {
    int count = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(count, 0)), L'\0');
    if (count > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], count);
    return wide;
}

// Streams a rich-text document in; false when the control reports an error.
bool StreamIn(HWND control, const std::string& document, WPARAM format) {
    StreamSource source = {&document, 0};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, ReadStream};
    SendMessageA(control, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0;
}

// Keeps a colourizer's forwarding stream on a text in memory for a scope.
class StreamTargetScope {
public:
    StreamTargetScope(ForwardingCharacterStream& source, SeekingCharacterStream& during, SeekingCharacterStream& after)
        : source(source), after(after) {
        source.SetTarget(during);
    }
    StreamTargetScope(const StreamTargetScope&) = delete;
    StreamTargetScope& operator=(const StreamTargetScope&) = delete;
    ~StreamTargetScope() { source.SetTarget(after); }

private:
    ForwardingCharacterStream& source;
    SeekingCharacterStream& after;
};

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
    AttachTextObjectModel(true);
}

void CColorizedRichEditCtrl::AttachTextObjectModel(bool loadScheme) {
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

    if (loadScheme)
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
    ForgetKeptTexts();
    // A long text, or one over a long text, goes into a fresh control once,
    // coloured as it goes in when it is to be coloured.
    if (ready && (GetLineCount() > RenewalLines || HasMoreLinesThan(text, RenewalLines))) {
        const std::string paragraphs = ControlParagraphs(text);
        if (ReplaceInFreshWindow(paragraphs)) {
            DefWindowProc(EM_EMPTYUNDOBUFFER, 0, 0);
            return;
        }
    }
    // One colouring after the text is in, not one for its change notification
    // as well.
    DWORD mask = GetEventMask();
    SetEventMask(mask & ~ColoringEvents);
    PutText(text);
    SetEventMask(mask);
    changePending = false;
    changedOnce = true;
    RecolorAll();
}

void CColorizedRichEditCtrl::PutText(const char* text) {
    // Some controls lay a long text with empty lines out in time that grows
    // with the square of its length when it goes in at once, and in linear
    // time when it goes in in pieces.
    size_t length = PieceLength(text);
    SetWindowText(std::string(text, length).c_str());
    for (const char* rest = text + length; *rest; rest += length) {
        length = PieceLength(rest);
        const int end = TextLength();
        SetSel(end, end);
        ReplaceSel(std::string(rest, length).c_str(), FALSE);
    }
    DefWindowProc(EM_EMPTYUNDOBUFFER, 0, 0);
    SetSel(0, 0);
}

void CColorizedRichEditCtrl::ReplaceAllText(const char* text) {
    const std::string paragraphs = ControlParagraphs(text);
    if (ready) {
        std::string previous = GetTextBytes();
        if (ReplaceInFreshWindow(paragraphs)) {
            if (undoTexts.size() == KeptReplacements)
                undoTexts.erase(undoTexts.begin());
            undoTexts.push_back(std::move(previous));
            redoTexts.clear();
            SetModify(TRUE);
            return;
        }
    }
    ReplaceSelectionWith(paragraphs);
    changePending = false;
    changedOnce = true;
    RecolorAll();
}

void CColorizedRichEditCtrl::PastePlainText() {
    if (GetStyle() & ES_READONLY)
        return;
    std::string pasted;
    if (!ReadClipboardText(m_hWnd, pasted))
        return;
    const std::string paragraphs = ControlParagraphs(pasted.c_str());
    const long lines = static_cast<long>(std::count(paragraphs.begin(), paragraphs.end(), '\r'));
    if (paragraphs.size() <= PastedInPlaceBytes && lines <= PastedInPlaceLines) {
        ReplaceSel(paragraphs.c_str(), TRUE);
        return;
    }
    CHARRANGE selection = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const int firstLine = GetFirstVisibleLine();
    const std::wstring now = FetchText();
    const size_t start = std::min(static_cast<size_t>(std::max(selection.cpMin, 0L)), now.size());
    const size_t end = std::max(start, std::min(static_cast<size_t>(std::max(selection.cpMax, 0L)), now.size()));
    const std::string whole = Narrowed(now.substr(0, start)) + paragraphs + Narrowed(now.substr(end));
    ReplaceAllText(whole.c_str());
    LineScroll(firstLine - GetFirstVisibleLine());
    const long caret = static_cast<long>(start + Widened(paragraphs).size());
    SetSel(caret, caret);
    SendMessage(EM_SCROLLCARET);
}

std::string CColorizedRichEditCtrl::PrepareColoredText(const std::string& paragraphs) {
    prepared = false;
    preparedText.clear();
    if (!ready || !colorizer.HasDriver())
        return std::string();
    std::wstring wide = Widened(paragraphs);
    // The colourizer counts characters where the text in memory counts bytes.
    if (wide.size() != paragraphs.size() || static_cast<int>(wide.size()) > ColorizationLimit)
        return std::string();
    TextCharacterStream text(paragraphs);
    std::string document;
    {
        StreamTargetScope scope(source, text, stream);
        colorizer.Clear();
        document = ColoredRtf(wide, colorizer.Recolor(0, 0, static_cast<int>(wide.size())), scheme, GetACP());
    }
    preparedText = std::move(wide);
    prepared = true;
    return document;
}

void CColorizedRichEditCtrl::ReplaceSelectionWith(const std::string& paragraphs) {
    long frozen = 0;
    if (textDocument)
        textDocument->Freeze(&frozen);
    HideSelection(TRUE, FALSE);
    DWORD mask = GetEventMask();
    SetEventMask(mask & ~ColoringEvents);
    SetSel(0, -1);
    ReplaceSel(paragraphs.c_str(), TRUE);
    SetSel(0, 0);
    SetEventMask(mask);
    HideSelection(FALSE, FALSE);
    if (textDocument)
        textDocument->Unfreeze(&frozen);
}

void CColorizedRichEditCtrl::LoadIntoEmpty(const std::string& paragraphs, const std::string& document) {
    DWORD mask = GetEventMask();
    SetEventMask(mask & ~ColoringEvents);
    const bool readOnly = (GetStyle() & ES_READONLY) != 0;
    if (readOnly)
        SendMessage(EM_SETREADONLY, FALSE);
    bool streamed = false;
    if (prepared && !document.empty())
        streamed = StreamIn(m_hWnd, document, SF_RTF) && FetchText() == preparedText;
    prepared = streamed;
    if (!streamed)
        PutText(paragraphs.c_str());
    DefWindowProc(EM_EMPTYUNDOBUFFER, 0, 0);
    if (readOnly)
        SendMessage(EM_SETREADONLY, TRUE);
    SetEventMask(mask);
}

bool CColorizedRichEditCtrl::ReplaceInFreshWindow(const std::string& paragraphs) {
    const std::string document = PrepareColoredText(paragraphs);
    if (!RenewWindow(paragraphs, document)) {
        prepared = false;
        return false;
    }
    // The fresh control carries none of the old one's marks: what follows
    // the whole recolouring sees a new text.
    std::wstring().swap(seenText);
    SetSel(0, 0);
    changePending = false;
    changedOnce = true;
    RecolorAll();
    return true;
}

bool CColorizedRichEditCtrl::RenewWindow(const std::string& paragraphs, const std::string& document) {
    const HWND old = m_hWnd;
    const HWND parent = ::GetParent(old);
    const DWORD style = GetStyle();
    RECT place = {};
    ::GetWindowRect(old, &place);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    const HWND fresh = ::CreateWindowExA(GetExStyle(), RICHEDIT_CLASSA, "", style & ~WS_VISIBLE, place.left, place.top,
                                         place.right - place.left, place.bottom - place.top, parent,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(GetDlgCtrlID())),
                                         GetModuleHandleA(nullptr), nullptr);
    if (!fresh)
        return false;
    const bool focused = ::GetFocus() == old;
    const DWORD mask = GetEventMask();
    const LRESULT font = SendMessage(WM_GETFONT);
    int zoomNumerator = 0;
    int zoomDenominator = 0;
    SendMessage(EM_GETZOOM, reinterpret_cast<WPARAM>(&zoomNumerator), reinterpret_cast<LPARAM>(&zoomDenominator));
    ::SetWindowPos(fresh, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ReleaseTextDocument();
    UnsubclassWindow();
    SubclassWindow(fresh);
    if (font)
        SendMessage(WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    // The scheme in use stays, whether or not the profile holds it.
    AttachTextObjectModel(false);
    if (zoomNumerator > 0 && zoomDenominator > 0)
        SendMessage(EM_SETZOOM, static_cast<WPARAM>(zoomNumerator), static_cast<LPARAM>(zoomDenominator));
    SetEventMask(mask);
    if (style & ES_READONLY)
        SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
    // The old text is freed only once the new one is in: some heaps find
    // room slowly among the many small blocks a long text leaves behind.
    LoadIntoEmpty(paragraphs, document);
    ::DestroyWindow(old);
    if (style & WS_VISIBLE)
        ::ShowWindow(fresh, SW_SHOWNA);
    if (focused)
        ::SetFocus(fresh);
    return true;
}

void CColorizedRichEditCtrl::TakeKeptText(bool undo) {
    std::vector<std::string>& from = undo ? undoTexts : redoTexts;
    std::vector<std::string>& to = undo ? redoTexts : undoTexts;
    CHARRANGE selection = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const int firstLine = GetFirstVisibleLine();
    std::string now = GetTextBytes();
    if (!ReplaceInFreshWindow(from.back()))
        return;
    from.pop_back();
    to.push_back(std::move(now));
    SetModify(TRUE);
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    LineScroll(firstLine - GetFirstVisibleLine());
}

void CColorizedRichEditCtrl::ForgetKeptTexts() {
    undoTexts.clear();
    redoTexts.clear();
}

bool CColorizedRichEditCtrl::ControlCanUndo() const {
    return const_cast<CColorizedRichEditCtrl*>(this)->DefWindowProc(EM_CANUNDO, 0, 0) != 0;
}

bool CColorizedRichEditCtrl::ControlCanRedo() const {
    return const_cast<CColorizedRichEditCtrl*>(this)->DefWindowProc(EM_CANREDO, 0, 0) != 0;
}

bool CColorizedRichEditCtrl::TakesKeptText(bool undo) const {
    return undo ? !undoTexts.empty() && !ControlCanUndo() : !redoTexts.empty() && !ControlCanRedo();
}

void CColorizedRichEditCtrl::SetReadOnly(bool readOnly) {
    SetBackgroundColor(FALSE, readOnly ? GetSysColor(COLOR_BTNFACE) : 0xFFFFFF);
    ApplyEditorBackground(scheme, readOnly);
    RecolorAll();
    SendMessage(EM_SETREADONLY, readOnly);
}

void CColorizedRichEditCtrl::SetColorScheme(const TextStyleArray& newScheme) {
    scheme = newScheme;
    // The styles that follow the editor background keep the read-only grey.
    if (GetStyle() & ES_READONLY)
        ApplyEditorBackground(scheme, true);
    RecolorAll();
    Invalidate();
}

void CColorizedRichEditCtrl::SetColorization(ColorizationDriver* driver) {
    colorizer.SetDriver(driver);
    if (ready)
        RecolorAll();
}

std::wstring CColorizedRichEditCtrl::FetchText() const {
    GETTEXTLENGTHEX request = {GTL_PRECISE | GTL_NUMCHARS, 1200};
    int length = static_cast<int>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request)));
    if (length <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GETTEXTEX format = {static_cast<DWORD>((length + 1) * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&format), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(std::char_traits<wchar_t>::length(text.c_str()));
    return text;
}

std::string CColorizedRichEditCtrl::GetTextBytes() const {
    const std::wstring fetched = readSeenText ? std::wstring() : FetchText();
    const std::wstring& text = readSeenText ? seenText : fetched;
    if (text.empty())
        return std::string();
    return Narrowed(text);
}

bool CColorizedRichEditCtrl::FollowEditAtSelection(TextChange& change) {
    int length = TextLength();
    int seenLength = static_cast<int>(seenText.size());
    // The first edit that takes the text over the colouring limit keeps the
    // text coloured last whole, so it reads the text whole.
    if (seenLength == 0 || (length > ColorizationLimit && !overLimit))
        return false;
    CHARRANGE selection = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    int difference = length - seenLength;
    // Around the selection before the edit and the selection after it: an
    // edit of the user, an undo or a replacement of the selection happens
    // between them.
    long first = std::min({selection.cpMin, selection.cpMax, selectionSeen.cpMin, selectionSeen.cpMax});
    long last = std::max({selection.cpMax, selection.cpMin, selectionSeen.cpMax + std::max(difference, 0),
                          selectionSeen.cpMin + std::max(difference, 0)});
    int start = std::max(0, static_cast<int>(first) - CaretWindow - std::max(difference, 0));
    int end = std::min(length, static_cast<int>(last) + CaretWindow);
    if (start >= end)
        return false;
    // Characters of the ANSI code page, two bytes at most each.
    std::string bytes(static_cast<size_t>(end - start) * 2 + 1, '\0');
    TEXTRANGEA range = {{start, end}, &bytes[0]};
    SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    bytes.resize(std::char_traits<char>::length(bytes.c_str()));
    std::wstring window(static_cast<size_t>(end - start), L'\0');
    int converted =
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &window[0], end - start);
    // A character the control holds but the code page lacks (or a NUL), or
    // a range that was not copied whole: the text is read whole instead.
    if (converted != end - start)
        return false;
    if (!DeriveTextChangeInWindow(seenText, window, start, length, change))
        return false;
    seenText.replace(static_cast<size_t>(change.start), static_cast<size_t>(change.oldEnd - change.start), window,
                     static_cast<size_t>(change.start - start), static_cast<size_t>(change.newEnd - change.start));
    selectionSeen = selection;
    return true;
}

void CColorizedRichEditCtrl::Recolor(bool whole) {
    // The change of an edit is found in the characters around the selections
    // before and after it, without reading the whole text.
    TextChange change;
    std::wstring previous;
    bool adopted = false;
    const bool followed = !whole && FollowEditAtSelection(change);
    if (!followed) {
        std::wstring text = FetchText();
        change = DeriveTextChange(seenText, text);
        if (whole)
            change = {0, static_cast<int>(seenText.size()), static_cast<int>(text.size())};
        // The colours of a replacing text went in with it.
        adopted = whole && prepared && colorizer.HasDriver() && text == preparedText;
        previous = std::move(seenText);
        seenText = std::move(text);
        SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selectionSeen));
    }
#ifndef NDEBUG
    // A reported range starts at or before the derived one, which is as late
    // as the texts allow.
    if (changePending && !whole)
        assert(changeStart <= change.start);
#endif
    const int previousLength = static_cast<int>(seenText.size()) - change.Difference();
    prepared = false;
    std::wstring().swap(preparedText);
    lastChange = change;
    lastRecolored = {0, 0};
    changePending = false;
    if (!colorizer.HasDriver())
        return;
    int length = static_cast<int>(seenText.size());
    if (length > ColorizationLimit) {
        // Not coloured; the runs stay those of the text coloured last, which
        // the next colouring under the limit starts from.
        if (whole) {
            colorizer.Clear();
            coloredText.clear();
        } else if (!overLimit) {
            coloredText = std::move(previous);
        }
        overLimit = true;
        return;
    }
    if (overLimit && !whole) {
        change = DeriveTextChange(coloredText, seenText);
        std::wstring().swap(coloredText);
    }
    overLimit = false;
    if (whole || colorizer.Runs().empty()) {
        lastChange = {0, previousLength, length};
        lastRecolored = {0, length};
        if (adopted)
            return;
        colorizer.Clear();
        ApplyAllRuns(colorizer.Recolor(0, 0, length));
        return;
    }
    if (change.Empty())
        return;
    const std::vector<ColorRun>& runs = colorizer.Recolor(change.start, change.oldEnd, change.Difference());
    if (!runs.empty())
        lastRecolored = {runs.front().begin, runs.back().end};
    ApplyColorRuns(RunsToApply(runs));
}

void CColorizedRichEditCtrl::RecolorChanges() {
    if (ready)
        Recolor(false);
}

void CColorizedRichEditCtrl::RecolorAll() {
    if (!ready)
        return;
    textDocument->SetDefaultTabStop(DefaultTabStop);
    Recolor(true);
}

void CColorizedRichEditCtrl::ApplyAllRuns(const std::vector<ColorRun>& runs) {
    if (runs.size() > StreamedRuns && !ControlCanUndo() && !ControlCanRedo() && StreamColoredText(runs))
        return;
    ApplyColorRuns(RunsToApply(runs));
}

bool CColorizedRichEditCtrl::StreamColoredText(const std::vector<ColorRun>& runs) {
    std::string document = ColoredRtf(seenText, runs, scheme, GetACP());
    // The control keeps no history here: a long text goes into a fresh one.
    if (suspended == 0 && GetLineCount() > RenewalLines) {
        CHARRANGE selection = {};
        SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        const int firstLine = GetFirstVisibleLine();
        const BOOL modified = GetModify();
        const std::string paragraphs = Narrowed(seenText);
        preparedText = seenText;
        prepared = true;
        const bool renewed = RenewWindow(paragraphs, document);
        const bool same = prepared;
        prepared = false;
        std::wstring().swap(preparedText);
        if (renewed) {
            SetModify(modified);
            SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
            LineScroll(firstLine - GetFirstVisibleLine());
            return same;
        }
    }
    Suspend();
    bool readOnly = (GetStyle() & ES_READONLY) != 0;
    if (readOnly)
        SendMessage(EM_SETREADONLY, FALSE);
    CHARRANGE selection = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    int firstLine = GetFirstVisibleLine();
    BOOL modified = GetModify();

    StreamSource source = {&document, 0};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, ReadStream};
    SendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    bool same = stream.dwError == 0 && FetchText() == seenText;
    if (!same) {
        // The control read the text otherwise: back to the text as it was.
        SetWindowText(Narrowed(seenText).c_str());
    }
    DefWindowProc(EM_EMPTYUNDOBUFFER, 0, 0);
    SetModify(modified);
    Repaint(0, static_cast<int>(seenText.size()) + 1);
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    LineScroll(firstLine - GetFirstVisibleLine());
    if (readOnly)
        SendMessage(EM_SETREADONLY, TRUE);
    Resume();
    return same;
}

void CColorizedRichEditCtrl::Suspend() {
    if (suspended++ > 0)
        return;
    suspendedMask = GetEventMask();
    SetEventMask(suspendedMask & ~ColoringEvents);
    long count = 0;
    textDocument->Freeze(&count);
    textDocument->Undo(tomSuspend, nullptr);
    // Controls whose freezing does nothing would lay the text out and paint
    // after every run. A hidden control is left alone: getting its drawing
    // back would show it.
    redrawHeld = (GetStyle() & WS_VISIBLE) != 0;
    if (redrawHeld)
        SendMessage(WM_SETREDRAW, FALSE);
}

void CColorizedRichEditCtrl::Resume() {
    if (--suspended > 0)
        return;
    if (redrawHeld)
        SendMessage(WM_SETREDRAW, TRUE);
    SetEventMask(suspendedMask | ColoringEvents);
    long count = 0;
    textDocument->Unfreeze(&count);
    textDocument->Undo(tomResume, nullptr);
    InvalidateCharacters(repaintBegin, repaintEnd, false);
    repaintBegin = repaintEnd = 0;
}

void CColorizedRichEditCtrl::Repaint(int begin, int end) {
    if (begin >= end)
        return;
    if (repaintBegin >= repaintEnd) {
        repaintBegin = begin;
        repaintEnd = end;
    } else {
        repaintBegin = std::min(repaintBegin, begin);
        repaintEnd = std::max(repaintEnd, end);
    }
}

void CColorizedRichEditCtrl::InvalidateCharacters(int begin, int end, bool now) {
    if (begin >= end)
        return;
    CRect client;
    GetClientRect(&client);
    // Only the lines on the screen: from the top of the first character's line
    // to the top of the line after the last character's, or the bottom.
    auto top = [&](int position) {
        POINTL point = {0, 0};
        SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), position);
        return point.y;
    };
    int first = LineIndex(static_cast<int>(LineFromChar(begin)));
    int after = LineIndex(static_cast<int>(LineFromChar(end - 1)) + 1);
    RECT band = {client.left, first >= 0 ? std::max<long>(top(first), client.top) : client.top, client.right,
                 after >= 0 ? std::min<long>(top(after), client.bottom) : client.bottom};
    if (band.top >= band.bottom)
        return;
    RedrawWindow(m_hWnd, &band, nullptr, RDW_INVALIDATE | RDW_ERASE | (now ? RDW_UPDATENOW : 0));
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
        Repaint(run.begin, run.end);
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
    // An edit after a kept replacement was undone: nothing to redo.
    redoTexts.clear();
    // The change is derived from the text, reported or not.
    if (textDocument)
        RecolorChanges();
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
        // The change notification of the undo or redo has recoloured what it
        // changed, unless the control sent none.
        if (textDocument)
            RecolorChanges();
        return 0;
    case WM_DESTROY:
        ReleaseTextDocument();
        break;
    case EM_UNDO:
    case WM_UNDO:
    case EM_REDO:
        if (TakesKeptText(message != EM_REDO)) {
            TakeKeptText(message != EM_REDO);
            return TRUE;
        }
        break;
    case EM_CANUNDO:
        if (!undoTexts.empty())
            return TRUE;
        break;
    case EM_CANREDO:
        if (!redoTexts.empty())
            return TRUE;
        break;
    case EM_EMPTYUNDOBUFFER:
        ForgetKeptTexts();
        break;
    case WM_KEYDOWN:
        if ((wParam == 'Z' || wParam == 'Y') && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0 &&
            TakesKeptText(wParam == 'Z')) {
            TakeKeptText(wParam == 'Z');
            return 0;
        }
        break;
    default:
        break;
    }
    return CMyRichEditCtrl::WindowProc(message, wParam, lParam);
}
