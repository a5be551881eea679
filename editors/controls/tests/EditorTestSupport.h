#pragma once
// A top-level window hosting one editor control, and reading back what the
// control shows of each character.
#include "editors/controls/CColorizedRichEditCtrl.h"

#include "editors/RelevanceColorization.h"
#include "editors/RelevanceSyntaxColorizer.h"
#include "editors/TextStyle.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

// The format of one character as the control holds it.
struct CharacterLook {
    COLORREF text;
    COLORREF background;
    bool bold;
    bool italic;
    bool operator==(const CharacterLook& other) const {
        return text == other.text && background == other.background && bold == other.bold && italic == other.italic;
    }
};

inline std::ostream& operator<<(std::ostream& out, const CharacterLook& look) {
    return out << std::hex << "{" << look.text << " on " << look.background << (look.bold ? " bold" : "")
               << (look.italic ? " italic" : "") << "}" << std::dec;
}

inline CharacterLook LookOfStyle(const TextStyle& style) {
    return {style.text, style.background, style.bold, style.italic};
}

// The look of the character at position, read through the selection.
inline CharacterLook LookAt(CRichEditCtrl& editor, long position) {
    long start = 0;
    long end = 0;
    editor.GetSel(start, end);
    editor.SetSel(position, position + 1);
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    editor.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    editor.SetSel(start, end);
    return {format.crTextColor, format.crBackColor, (format.dwEffects & CFE_BOLD) != 0,
            (format.dwEffects & CFE_ITALIC) != 0};
}

// Keeps the control from scrolling to and painting every selection made to
// read a look; repaints it afterwards.
class UnpaintedReading {
public:
    explicit UnpaintedReading(CRichEditCtrl& editor) : editor(editor) { editor.SendMessage(WM_SETREDRAW, FALSE); }
    UnpaintedReading(const UnpaintedReading&) = delete;
    UnpaintedReading& operator=(const UnpaintedReading&) = delete;
    ~UnpaintedReading() {
        editor.SendMessage(WM_SETREDRAW, TRUE);
        editor.Invalidate(FALSE);
    }

private:
    CRichEditCtrl& editor;
};

inline std::vector<CharacterLook> LooksOf(CRichEditCtrl& editor) {
    UnpaintedReading reading(editor);
    std::vector<CharacterLook> looks;
    // Paragraph ends count one character, as positions do.
    GETTEXTLENGTHEX request = {GTL_PRECISE | GTL_NUMCHARS, CP_ACP};
    long length = static_cast<long>(editor.SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request)));
    for (long i = 0; i < length; ++i)
        looks.push_back(LookAt(editor, i));
    return looks;
}

// The looks that the one-shot relevance colouring gives single-byte text.
inline std::vector<CharacterLook> RelevanceLooks(const TextStyleArray& scheme, const std::string& text) {
    RelevanceSyntaxColorizer colorizer;
    std::vector<ColorRun> runs;
    colorizer.Colorize(ConstData(text.c_str(), text.size()), runs);
    std::vector<CharacterLook> looks(text.size(), LookOfStyle(scheme.At(0)));
    for (const ColorRun& run : runs)
        for (int i = run.begin; i < run.end; ++i)
            looks[static_cast<size_t>(i)] = LookOfStyle(scheme.At(run.style));
    return looks;
}

// A colourised editor with the relevance rules and no structure matching, as
// the derived editors install theirs.
class RelevanceColoredEditor : public CColorizedRichEditCtrl {
public:
    RelevanceColoredEditor() { SetColorization(&driver); }
    RelevanceColorization rules;
    ColorizationDriver driver{rules};
};

// Types text into the focused control, one WM_CHAR at a time, as the keyboard
// would ("\r" for Enter).
inline void Type(CWnd& editor, const std::string& text) {
    for (char character : text) {
        if (character == '\r')
            editor.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        editor.SendMessage(WM_CHAR, static_cast<unsigned char>(character), 1);
    }
}

inline void PressKey(CWnd& editor, UINT key) {
    editor.SendMessage(WM_KEYDOWN, key, 1);
    editor.SendMessage(WM_KEYUP, key, 0xC0000001);
}

// A shown top-level window with one editor over its client area, created and
// initialised as the hosting view does.
template <class Editor> class HostedEditor : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 0));
        CRect client;
        host.GetClientRect(&client);
        ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL |
                                      ES_WANTRETURN,
                                  client, &host, 1));
        if constexpr (std::is_base_of<CColorizedRichEditCtrl, Editor>::value) {
            editor.Initialize();
            ASSERT_TRUE(editor.IsReady());
        }
        editor.SetFocus();
    }
    void TearDown() override {
        editor.DestroyWindow();
        host.DestroyWindow();
    }
    // Handles the paint and posted messages waiting.
    void Pump() {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    CWnd host;
    Editor editor;
};
