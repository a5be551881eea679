// bench_editors: the editor controls with real windows, each operation beside
// the same operation on a bare rich-edit control holding the same text (the
// floor). Relevance documents of 1,000, 10,000 and 99,000 characters (the
// largest stays under the colouring limit after the paste): one keystroke
// (WM_CHAR) at the end and in the middle, one Backspace, one paste of 1,000
// characters, one undo, and SetText; action scripts of 100, 1,000 and 10,000
// lines with breakpoints on every tenth line: one keystroke with error lines
// on every seventh line set (the keystroke clears them), one with every line
// an error, and one without.
//
// Usage: bench_editors [runs [largest]]: each time is the best of the runs
// (default 3); documents and scripts larger than largest characters or lines
// are left out (default: none). Needs a display. Prints one line per
// operation and size: milliseconds of the editor, then of the bare control.
#include "bench/BenchClock.h"
#include "bench/BenchMain.h"
#include "editors/controls/CActionRichEditCtrl.h"
#include "editors/controls/CRelevanceRichEditCtrl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const expressions[] = {
    "exists file \"c:\\windows\\system32\\kernel32.dll\" whose (version of it >= \"6.1\")",
    "if exists key \"HKLM\\Software\\Vendor\" of registry then value \"Version\" of it as string else \"none\"",
    "number of processes whose (name of it as lowercase = \"explorer.exe\") > 0 /* the shell runs */",
    "not (name of operating system contains \"Win2\") and (size of file \"boot.ini\" of drive of system folder < "
    "4096)",
    "(it mod 7, it * 3 + 1) of (integers in (1, 120))",
};

const char* const commands[] = {
    "folder create \"{pathname of parent folder of client}\\__Download\"",
    "download http://example.com/files/setup.exe",
    "continue if {(size of it = 1024) of file \"setup.exe\" of folder \"__Download\"}",
    "wait \"{pathname of system folder}\\cmd.exe\" /c echo done",
    "",
    "setting \"Ready\"=\"yes\" on \"{now}\" for client",
};

// The expressions, one per line, cut to size characters (a line break counts
// one character).
std::string RelevanceDocument(size_t size) {
    std::string text;
    for (size_t i = 0; text.size() < size; ++i)
        text += std::string(expressions[i % std::size(expressions)]) + "\r";
    text.resize(size);
    return text;
}

// Whole lines of expressions, blanks after them up to 1,000 characters: a paste
// that leaves the lexer's state after it as it was.
std::string PastedLines() {
    std::string text;
    for (size_t i = 0;; ++i) {
        std::string line = std::string(expressions[i % std::size(expressions)]) + "\r";
        if (text.size() + line.size() > 1000)
            break;
        text += line;
    }
    text.resize(1000, ' ');
    return text;
}

// The start of the line that holds the middle of the text.
long LineStartNearMiddle(const std::string& text) {
    size_t position = text.rfind('\r', text.size() / 2);
    return position == std::string::npos ? 0 : static_cast<long>(position + 1);
}

std::string ActionScript(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::string(commands[i % std::size(commands)]) + "\r";
    return text;
}

// Dispatches what waits, through the pre-translation of the windows as the
// program's message loop does.
void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (CWnd::WalkPreTranslateTree(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void SetControlKey(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

void PutOnClipboard(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner))
        throw std::runtime_error("the clipboard cannot be opened");
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// Seconds of one operation, the messages it leaves (repainting, posted
// recolouring) included.
template <class Operation> double Time(Operation operation) {
    Pump();
    double start = PerformanceSeconds();
    operation();
    Pump();
    return PerformanceSeconds() - start;
}

// The window that hosts one control of each kind over its client area.
class Host {
public:
    Host() {
        if (!window.CreateEx(0, nullptr, "bench_editors", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                             nullptr, 0))
            throw std::runtime_error("the host window cannot be created");
    }
    ~Host() { window.DestroyWindow(); }
    template <class Control> void Add(Control& control, UINT id) {
        CRect client;
        window.GetClientRect(&client);
        if (!control.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL |
                                ES_WANTRETURN,
                            client, &window, id))
            throw std::runtime_error("an editor cannot be created");
    }
    CWnd window;
};

void Show(CWnd& shown, CWnd& hidden) {
    hidden.ShowWindow(SW_HIDE);
    shown.ShowWindow(SW_SHOW);
    shown.SetFocus();
    Pump();
}

void Report(const char* operation, const char* unit, size_t size, double editor, double bare) {
    std::printf("%-24s %7zu %-6s editor %10.2f ms   bare %8.2f ms\n", operation, size, unit, editor * 1e3, bare * 1e3);
    std::fflush(stdout);
}

struct RelevanceResult {
    double keyAtEnd, keyInMiddle, backspace, paste, undo, setText;
};

// The operations on one control that holds text; setText puts the text in.
template <class SetTextOf>
RelevanceResult MeasureRelevance(CRichEditCtrl& control, const std::string& text, const std::string& pasted, int runs,
                                 SetTextOf setText) {
    RelevanceResult result{};
    result.setText = BestOfRuns(runs, [&] { return Time([&] { setText(text.c_str()); }); });
    long length = static_cast<long>(text.size());
    result.keyAtEnd = BestOfRuns(runs, [&] {
        control.SetSel(length, length);
        double seconds = Time([&] { control.SendMessage(WM_CHAR, 'x', 1); });
        control.SendMessage(WM_CHAR, VK_BACK, 1);
        return seconds;
    });
    long middle = length / 2;
    result.keyInMiddle = BestOfRuns(runs, [&] {
        control.SetSel(middle, middle);
        double seconds = Time([&] { control.SendMessage(WM_CHAR, 'x', 1); });
        result.backspace = result.backspace == 0 ? 1e9 : result.backspace;
        double back = Time([&] {
            control.SendMessage(WM_KEYDOWN, VK_BACK, 1);
            control.SendMessage(WM_CHAR, VK_BACK, 1);
        });
        result.backspace = std::min(result.backspace, back);
        return seconds;
    });
    PutOnClipboard(control.GetParent()->GetSafeHwnd(), pasted);
    result.undo = 1e9;
    long lineStart = LineStartNearMiddle(text);
    result.paste = BestOfRuns(runs, [&] {
        control.SetSel(lineStart, lineStart);
        double seconds = Time([&] { control.SendMessage(WM_PASTE); });
        result.undo = std::min(result.undo, Time([&] {
                                   SetControlKey(true);
                                   control.PostMessage(WM_KEYDOWN, 'Z', 1);
                                   Pump();
                                   SetControlKey(false);
                               }));
        return seconds;
    });
    return result;
}

void MeasureActionScript(Host& host, CActionRichEditCtrl& editor, CRichEditCtrl& bare, int lines, int runs) {
    std::string script = ActionScript(lines);
    std::vector<std::uint16_t> breakpoints;
    std::vector<int> errors;
    for (int i = 0; i < lines; i += 10)
        breakpoints.push_back(static_cast<std::uint16_t>(std::min(i, 65535)));
    for (int i = 3; i < lines; i += 7)
        errors.push_back(i + 1);

    Show(editor, bare);
    editor.SetText(script.c_str());
    editor.SetBreakpoints(breakpoints);
    long middle = static_cast<long>(script.size() / 2);
    double clearing = BestOfRuns(runs, [&] {
        editor.SetErrorLines(errors);
        editor.RefreshLineMarks();
        editor.SetSel(middle, middle);
        double seconds = Time([&] { editor.SendMessage(WM_CHAR, 'x', 1); });
        editor.SendMessage(WM_CHAR, VK_BACK, 1);
        return seconds;
    });
    // Every line an error, as after a run that failed on each command.
    std::vector<int> block;
    for (int i = 1; i <= lines; ++i)
        block.push_back(i);
    double blockCleared = BestOfRuns(runs, [&] {
        editor.SetErrorLines(block);
        editor.RefreshLineMarks();
        editor.SetSel(middle, middle);
        double seconds = Time([&] { editor.SendMessage(WM_CHAR, 'x', 1); });
        editor.SendMessage(WM_CHAR, VK_BACK, 1);
        return seconds;
    });
    double edited = BestOfRuns(runs, [&] {
        editor.SetSel(middle, middle);
        double seconds = Time([&] { editor.SendMessage(WM_CHAR, 'x', 1); });
        editor.SendMessage(WM_CHAR, VK_BACK, 1);
        return seconds;
    });

    Show(bare, editor);
    bare.SetWindowText(script.c_str());
    double floor = BestOfRuns(runs, [&] {
        bare.SetSel(middle, middle);
        double seconds = Time([&] { bare.SendMessage(WM_CHAR, 'x', 1); });
        bare.SendMessage(WM_CHAR, VK_BACK, 1);
        return seconds;
    });
    Report("action key, errors set", "lines", static_cast<size_t>(lines), clearing, floor);
    Report("action key, all errors", "lines", static_cast<size_t>(lines), blockCleared, floor);
    Report("action keystroke", "lines", static_cast<size_t>(lines), edited, floor);
    (void)host;
}

int Run(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    size_t largest = argc > 2 ? static_cast<size_t>(std::atol(argv[2])) : static_cast<size_t>(-1);

    Host host;
    CRelevanceRichEditCtrl editor;
    CRichEditCtrl bare;
    host.Add(editor, 1);
    host.Add(bare, 2);
    editor.Initialize();
    if (!editor.IsReady())
        throw std::runtime_error("the editor has no text object model");
    bare.SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    bare.SendMessage(EM_SETUNDOLIMIT, 500);

    std::string pasted = PastedLines();
    for (size_t size : {size_t(1000), size_t(10000), size_t(99000)}) {
        if (size > largest)
            continue;
        std::string text = RelevanceDocument(size);
        Show(editor, bare);
        RelevanceResult colored =
            MeasureRelevance(editor, text, pasted, runs, [&](const char* value) { editor.SetText(value); });
        Show(bare, editor);
        RelevanceResult floor =
            MeasureRelevance(bare, text, pasted, runs, [&](const char* value) { bare.SetWindowText(value); });
        Report("keystroke at the end", "chars", size, colored.keyAtEnd, floor.keyAtEnd);
        Report("keystroke in the middle", "chars", size, colored.keyInMiddle, floor.keyInMiddle);
        Report("backspace", "chars", size, colored.backspace, floor.backspace);
        Report("paste of 1,000", "chars", size, colored.paste, floor.paste);
        Report("undo", "chars", size, colored.undo, floor.undo);
        Report("SetText", "chars", size, colored.setText, floor.setText);
    }

    CActionRichEditCtrl action;
    host.Add(action, 3);
    action.Initialize();
    for (int lines : {100, 1000, 10000})
        if (static_cast<size_t>(lines) <= largest)
            MeasureActionScript(host, action, bare, lines, runs);
    action.DestroyWindow();
    editor.DestroyWindow();
    bare.DestroyWindow();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return RunBenchmark("bench_editors", Run, argc, argv);
}
