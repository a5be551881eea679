#include "framework/CDialogTemplate.h"

#include "foundation/WindowsError.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// Offsets into a template, all from its first byte.
struct Layout {
    bool extended = false;
    size_t fontOffset = 0;  // where the font block is or would be
    size_t fontEnd = 0;     // the end of the font block (fontOffset when none)
    size_t itemsOffset = 0; // the first control, DWORD-aligned
    size_t end = 0;         // the end of the last control, or of the header without controls
    unsigned itemCount = 0;
};

size_t Align(size_t offset) {
    return (offset + 3) & ~size_t(3);
}

const WORD* Words(const BYTE* bytes, size_t offset) {
    return reinterpret_cast<const WORD*>(bytes + offset);
}

size_t SkipWideString(const BYTE* bytes, size_t offset) {
    while (*Words(bytes, offset) != 0)
        offset += 2;
    return offset + 2;
}

// A name or ordinal: 0, 0xFFFF and a WORD, or a NUL-terminated wide string.
size_t SkipNameOrOrdinal(const BYTE* bytes, size_t offset) {
    const WORD first = *Words(bytes, offset);
    if (first == 0)
        return offset + 2;
    if (first == 0xFFFF)
        return offset + 4;
    return SkipWideString(bytes, offset);
}

DWORD StyleOf(const BYTE* bytes, bool extended) {
    DWORD style;
    std::memcpy(&style, bytes + (extended ? 12 : 0), sizeof style);
    return style;
}

Layout Analyse(const BYTE* bytes) {
    Layout layout;
    layout.extended = *Words(bytes, 2) == 0xFFFF && *Words(bytes, 0) == 1;
    layout.itemCount = *Words(bytes, layout.extended ? 16 : 8);
    size_t offset = layout.extended ? 26 : 18;
    offset = SkipNameOrOrdinal(bytes, offset); // menu
    offset = SkipNameOrOrdinal(bytes, offset); // class
    offset = SkipWideString(bytes, offset);    // title
    layout.fontOffset = offset;
    if (StyleOf(bytes, layout.extended) & DS_SETFONT) {
        offset += layout.extended ? 6 : 2;
        offset = SkipWideString(bytes, offset);
    }
    layout.fontEnd = offset;
    offset = Align(offset);
    layout.itemsOffset = offset;
    for (unsigned i = 0; i < layout.itemCount; ++i) {
        offset = Align(offset) + (layout.extended ? 24 : 18);
        offset = SkipNameOrOrdinal(bytes, offset); // class
        offset = SkipNameOrOrdinal(bytes, offset); // title
        const WORD extra = *Words(bytes, offset);
        offset += 2 + extra;
    }
    layout.end = layout.itemCount ? offset : layout.fontEnd;
    return layout;
}

void AppendWide(std::vector<BYTE>& bytes, const char* text) {
    int count = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::vector<wchar_t> wide(static_cast<size_t>(count > 0 ? count : 1), L'\0');
    if (count > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), count);
    const BYTE* begin = reinterpret_cast<const BYTE*>(wide.data());
    bytes.insert(bytes.end(), begin, begin + wide.size() * sizeof(wchar_t));
}

void AppendWord(std::vector<BYTE>& bytes, WORD value) {
    bytes.push_back(static_cast<BYTE>(value & 0xFF));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

HGLOBAL CopyToGlobal(const void* bytes, size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    CheckWin32(memory != nullptr);
    void* target = GlobalLock(memory);
    if (!target) {
        GlobalFree(memory);
        ThrowLastError();
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(memory);
    return memory;
}
} // namespace

bool CDialogTemplate::IsExtended(const DLGTEMPLATE* dialogTemplate) {
    return Analyse(reinterpret_cast<const BYTE*>(dialogTemplate)).extended;
}

UINT CDialogTemplate::TemplateSize(const DLGTEMPLATE* dialogTemplate) {
    return static_cast<UINT>(Analyse(reinterpret_cast<const BYTE*>(dialogTemplate)).end);
}

CDialogTemplate::CDialogTemplate(const DLGTEMPLATE* dialogTemplate) {
    if (dialogTemplate)
        SetTemplate(dialogTemplate, TemplateSize(dialogTemplate));
}

CDialogTemplate::~CDialogTemplate() {
    if (m_hTemplate)
        GlobalFree(m_hTemplate);
}

BOOL CDialogTemplate::Load(const char* templateName, HINSTANCE module) {
    if (!module)
        module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, templateName, reinterpret_cast<const char*>(RT_DIALOG));
    if (!resource)
        return FALSE;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return FALSE;
    return SetTemplate(static_cast<const DLGTEMPLATE*>(bytes), SizeofResource(module, resource));
}

BOOL CDialogTemplate::SetTemplate(const DLGTEMPLATE* dialogTemplate, UINT size) {
    HGLOBAL copy = CopyToGlobal(dialogTemplate, size);
    if (m_hTemplate)
        GlobalFree(m_hTemplate);
    m_hTemplate = copy;
    m_dwTemplateSize = size;
    return TRUE;
}

BOOL CDialogTemplate::SetFont(const char* faceName, WORD fontSize) {
    if (!m_hTemplate)
        return FALSE;
    const BYTE* old = static_cast<const BYTE*>(GlobalLock(m_hTemplate));
    if (!old)
        ThrowLastError();
    const Layout layout = Analyse(old);
    std::vector<BYTE> bytes(old, old + layout.fontOffset);
    const bool hadFont = layout.fontEnd != layout.fontOffset;
    AppendWord(bytes, fontSize);
    if (layout.extended) {
        if (hadFont)
            bytes.insert(bytes.end(), old + layout.fontOffset + 2, old + layout.fontOffset + 6);
        else {
            AppendWord(bytes, FW_NORMAL);
            bytes.push_back(0);
            bytes.push_back(DEFAULT_CHARSET);
        }
    }
    AppendWide(bytes, faceName);
    if (layout.itemCount) {
        bytes.resize(Align(bytes.size()), 0);
        bytes.insert(bytes.end(), old + layout.itemsOffset, old + layout.end);
    }
    GlobalUnlock(m_hTemplate);
    DWORD style = StyleOf(bytes.data(), layout.extended) | DS_SETFONT;
    std::memcpy(bytes.data() + (layout.extended ? 12 : 0), &style, sizeof style);
    return SetTemplate(reinterpret_cast<const DLGTEMPLATE*>(bytes.data()), static_cast<UINT>(bytes.size()));
}

BOOL CDialogTemplate::GetFont(CString& faceName, WORD& fontSize) const {
    if (!m_hTemplate)
        return FALSE;
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(m_hTemplate));
    if (!bytes)
        return FALSE;
    const Layout layout = Analyse(bytes);
    BOOL found = layout.fontEnd != layout.fontOffset;
    if (found) {
        fontSize = *Words(bytes, layout.fontOffset);
        const wchar_t* face = reinterpret_cast<const wchar_t*>(bytes + layout.fontOffset + (layout.extended ? 6 : 2));
        char narrow[LF_FACESIZE * 2] = {};
        WideCharToMultiByte(CP_ACP, 0, face, -1, narrow, sizeof narrow, nullptr, nullptr);
        faceName = narrow;
    }
    GlobalUnlock(m_hTemplate);
    return found;
}

HGLOBAL CDialogTemplate::Detach() {
    HGLOBAL memory = m_hTemplate;
    m_hTemplate = nullptr;
    m_dwTemplateSize = 0;
    return memory;
}
