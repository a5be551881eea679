#include "MainWindowTestSupport.h"

#include "framework/Win32Geometry.h"

#include <cstdlib>
#include <string>

CSarnicDebuggerApp& TestApplication() {
    static CSarnicDebuggerApp application;
    static bool initialised = false;
    if (!initialised) {
        application.InitializeForModule(GetModuleHandleA(nullptr));
        application.LoadAcceleratorTable();
        initialised = true;
    }
    return application;
}

AnsweringPrompter& MainWindowTest::Prompter() {
    static AnsweringPrompter prompter;
    return prompter;
}

void MainWindowTest::SetUp() {
    TestRegistryKey::SetUp();
    prompter.messages.clear();
    prompter.titles.clear();
    prompter.paths.clear();
    prompter.answer = IDNO;
    prompter.realBoxes = false;
    CSarnicDebuggerApp& application = TestApplication();
    application.m_pszRegistryKey = CString();
    application.SetRegistryKey(path.substr(std::string("Software\\").size()).c_str());
    FakeTab::Log().clear();
    // The file association exists, so that start-up leaves the registry alone.
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, ".jinter", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (key)
        RegCloseKey(key);
}

void MainWindowTest::TearDown() {
    CloseDialog();
    TestRegistryKey::TearDown();
}

void MainWindowTest::OpenDialog(CSarnicDebuggerDlg::CryptoInitializer crypto, const char* file) {
    dialog = std::make_unique<CSarnicDebuggerDlg>(CString(file), nullptr, crypto, prompter);
    dialog->Tabs().SetTabFactory([](TabKind kind) -> CRelevanceView* { return new FakeTab(kind); });
    TestApplication().m_pMainWnd = dialog.get();
    ASSERT_TRUE(dialog->Create(IDD_SARNICDEBUGGER_DIALOG));
    dialog->ShowWindow(SW_SHOW);
    SetForegroundWindow(dialog->GetSafeHwnd());
    Settle();
}

void MainWindowTest::CloseDialog() {
    if (!dialog)
        return;
    for (CRelevanceView* tab : dialog->Tabs().Tabs())
        if (auto* fake = dynamic_cast<FakeTab*>(tab))
            fake->running = false;
    if (dialog->GetSafeHwnd())
        dialog->DestroyWindow();
    TestApplication().m_pMainWnd = nullptr;
    dialog.reset();
    Settle();
}

void MainWindowTest::Settle() {
    for (int round = 0; round < 50; ++round) {
        MSG message;
        bool any = false;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            if (!CWnd::WalkPreTranslateTree(message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        if (dialog && dialog->GetSafeHwnd())
            for (LONG count = 0; count < 10 && dialog->SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, count); ++count) {
            }
        if (!any)
            return;
    }
}

namespace {

struct BoxScriptState {
    HWND mainWindow = nullptr;
    std::vector<BoxScript::Step> steps;
    size_t next = 0;
};

BoxScriptState*& CurrentBoxScript() {
    static BoxScriptState* state = nullptr;
    return state;
}

// The box or dialog that takes input: the visible, enabled window of the
// thread over the main window (a modal one disables those under it). Not the
// active window: a key that wrongly reaches the main window may activate it,
// and the script must go on to show what that key did.
struct BoxSearch {
    HWND mainWindow;
    HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
    BoxSearch& search = *reinterpret_cast<BoxSearch*>(data);
    if (window == search.mainWindow || !IsWindowVisible(window) || !IsWindowEnabled(window))
        return TRUE;
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    // Tooltips and the like are no boxes.
    if (std::string(name) != "#32770")
        return TRUE;
    search.found = window;
    return FALSE;
}

HWND TopBox(HWND mainWindow) {
    BoxSearch search = {mainWindow, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CALLBACK BoxScriptTick(HWND, UINT, UINT_PTR, DWORD) {
    BoxScriptState* state = CurrentBoxScript();
    HWND box = state ? TopBox(state->mainWindow) : nullptr;
    if (!state || !box)
        return;
    if (state->next < state->steps.size())
        state->steps[state->next++](box);
    else
        ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
}

} // namespace

void SendChord(const std::vector<UINT>& chord) {
    std::vector<INPUT> inputs;
    auto add = [&](UINT virtualKey, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(virtualKey);
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, 0));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (UINT key : chord)
        add(key, false);
    for (auto it = chord.rbegin(); it != chord.rend(); ++it)
        add(*it, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void BoxScript::Run(HWND mainWindow, std::vector<Step> steps, const std::function<void()>& command) {
    BoxScriptState state;
    state.mainWindow = mainWindow;
    state.steps = std::move(steps);
    CurrentBoxScript() = &state;
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, BoxScriptTick);
    command();
    KillTimer(nullptr, timer);
    CurrentBoxScript() = nullptr;
}

BoxScript::Step BoxScript::Keys(std::vector<std::vector<UINT>> chords) {
    return [chords](HWND) {
        for (const std::vector<UINT>& chord : chords)
            SendChord(chord);
    };
}

BoxScript::Step BoxScript::Wait() {
    return [](HWND) {};
}

BoxScript::Step BoxScript::Answer(int id) {
    return [id](HWND box) { ::PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(id), 0); };
}

BoxScript::Step BoxScript::ClickControl(int id) {
    return [id](HWND box) { ::PostMessageA(GetDlgItem(box, id), BM_CLICK, 0, 0); };
}

BoxScript::Step BoxScript::AnswerAnyBoxBut(int id) {
    return [id](HWND box) {
        if (!GetDlgItem(box, id))
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    };
}

void MainWindowTest::Press(UINT key, std::vector<UINT> modifiers) {
    modifiers.push_back(key);
    SendChord(modifiers);
    Settle();
}

void MainWindowTest::Click(HWND window) {
    CRect rect;
    ::GetClientRect(window, AsRect(&rect));
    const LPARAM at = MAKELPARAM(rect.Width() / 2, rect.Height() / 2);
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(window, WM_LBUTTONUP, 0, at);
    Settle();
}

void MainWindowTest::SetProfileInt(const char* name, DWORD value) {
    SetRaw(static_cast<const char*>(TestApplication().m_pszAppName), name, REG_DWORD, &value, sizeof value);
}

DWORD MainWindowTest::ProfileInt(const char* name, DWORD missing) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, Sub(static_cast<const char*>(TestApplication().m_pszAppName)).c_str(), name,
                     RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return missing;
    return value;
}

std::string MainWindowTest::Caption(size_t index) {
    CString caption;
    dialog->Tabs().GetTabCaption(dialog->Tabs().Tabs().at(index), caption);
    return static_cast<const char*>(caption);
}

std::string MainWindowTest::Title() {
    CString title;
    dialog->GetWindowText(title);
    return static_cast<const char*>(title);
}

bool MainWindowTest::ToolbarEnabled(UINT id) {
    return dialog->ToolBar().SendMessage(TB_ISBUTTONENABLED, id) != 0;
}

void MainWindowTest::CloseAllTabs() {
    while (!dialog->Tabs().Tabs().empty()) {
        // A case may have opened real tabs too.
        CRelevanceView* view = dialog->Tabs().Tabs().front();
        if (FakeTab* fake = dynamic_cast<FakeTab*>(view))
            fake->running = false;
        view->ClearModified();
        dialog->Tabs().SetCurrentPage(0, true);
        dialog->History().Remove(view->Frame());
        dialog->Tabs().CloseCurrentTab();
    }
    Settle();
}

std::vector<std::string> MainWindowTest::TakeLog() {
    std::vector<std::string> log;
    log.swap(FakeTab::Log());
    return log;
}

std::unique_ptr<CSarnicDebuggerDlg>& SharedMainWindowTest::Kept() {
    static std::unique_ptr<CSarnicDebuggerDlg> kept;
    return kept;
}

void SharedMainWindowTest::SetUp() {
    MainWindowTest::SetUp();
    if (Kept() && Kept()->GetSafeHwnd()) {
        dialog = std::move(Kept());
        TestApplication().m_pMainWnd = dialog.get();
        dialog->ShowWindow(SW_SHOW);
        SetForegroundWindow(dialog->GetSafeHwnd());
        Settle();
    } else {
        Kept().reset();
        SetProfileInt("Startup", 4);
        OpenDialog();
    }
    const CString next = dialog->Tabs().MakeTabCaption();
    firstTabNumber = std::atoi(static_cast<const char*>(next) + 5);
}

void SharedMainWindowTest::TearDown() {
    if (dialog && dialog->GetSafeHwnd()) {
        CloseAllTabs();
        dialog->Tabs().SetTabFactory([](TabKind kind) -> CRelevanceView* { return new FakeTab(kind); });
        dialog->Tabs().SetScriptTimeout(15);
        Kept() = std::move(dialog);
        TestApplication().m_pMainWnd = nullptr;
    }
    MainWindowTest::TearDown();
}

void SharedMainWindowTest::TearDownTestSuite() {
    if (!Kept())
        return;
    // The profile of the last case is gone: what the window writes when it
    // goes is refused instead of making its key again.
    TestApplication().m_pszRegistryKey = CString();
    if (Kept()->GetSafeHwnd())
        Kept()->DestroyWindow();
    Kept().reset();
}
