#include "ActionTabTestSupport.h"
#include "foundation/tests/ScreenPicture.h"

#include "debugger/tabs/tests/ViewsTestSupport.h"

#include "debugger/tabs/RelevanceView.h"

#include "enginehost/ClientStorage.h"
#include "enginehost/tests/EngineTesting.h"

#include <cstdio>
#include <cstdlib>

std::string ActionTabTest::lastBoxText;

namespace {
const DWORD guardMilliseconds = 60000;

std::string ItemText(CTreeCtrl& tree, HTREEITEM item) {
    char text[512] = {};
    TVITEMA data = {};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof text;
    tree.SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

void CollectTree(CTreeCtrl& tree, HTREEITEM item, int level, std::vector<std::string>& lines) {
    for (; item; item = tree.GetNextSiblingItem(item)) {
        lines.push_back(std::string(static_cast<size_t>(level) * 2, ' ') + ItemText(tree, item));
        CollectTree(tree, tree.GetChildItem(item), level + 1, lines);
    }
}

// The main window, which is a dialog too but never a message box.
HWND answeredBoxesOwner = nullptr;

BOOL CALLBACK AnswerBox(HWND window, LPARAM answered) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::string(className) != "#32770" || !IsWindowVisible(window) || process != GetCurrentProcessId() ||
        window == answeredBoxesOwner)
        return TRUE;
    std::string text;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char childClass[16] = {};
        GetClassNameA(child, childClass, sizeof childClass);
        char childText[256] = {};
        GetWindowTextA(child, childText, sizeof childText);
        if (std::string(childClass) == "Static" && childText[0])
            text += childText;
    }
    // Enter on the default button, which the box's own loop takes.
    HWND button = GetDlgItem(window, IDOK);
    if (!button)
        button = GetDlgItem(window, IDYES);
    if (!button)
        return TRUE;
    ActionTabTest::lastBoxText = text;
    PostMessageA(button, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageA(button, WM_KEYUP, VK_RETURN, 0xC0000001);
    *reinterpret_cast<bool*>(answered) = true;
    return FALSE;
}

void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) {
    bool answered = false;
    EnumWindows(AnswerBox, reinterpret_cast<LPARAM>(&answered));
}
} // namespace

void ActionTabTest::SetUp() {
    MainWindowTest::SetUp();
    RequireEngine();
    ClearStorageLocations();
    SetStorageFolder(storage.Path());
    SetProfileInt("Startup", 4);
    OpenDialog();
    dialog->Tabs().SetTabFactory(MakeTabFrame);
    Press('4', {VK_CONTROL});
    ASSERT_TRUE(dialog->Tabs().HasCurrentTab());
    tab = dynamic_cast<CActionViewType*>(dialog->Tabs().GetCurrentView());
    ASSERT_NE(nullptr, tab);
    editor = tab->Editor();
    std::string chain;
    for (HWND window = GetFocus(); window; window = GetParent(window)) {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        char text[64] = {};
        GetWindowTextA(window, text, sizeof text);
        chain += std::string(name) + "(" + text + ") < ";
    }
    ASSERT_EQ(editor->GetSafeHwnd(), GetFocus()) << chain;
}

void ActionTabTest::TearDown() {
    if (tab && tab->IsRunning()) {
        tab->StopRun();
        WaitForIdle();
    }
    if (boxTimer)
        KillTimer(nullptr, boxTimer);
    MainWindowTest::TearDown();
    ClearStorageLocations();
}

void ActionTabTest::Type(const std::string& text) {
    HWND window = editor->GetSafeHwnd();
    for (char character : text) {
        if (character == '\n') {
            PostMessageA(window, WM_KEYDOWN, VK_RETURN, 1);
            PostMessageA(window, WM_CHAR, '\r', 1);
            PostMessageA(window, WM_KEYUP, VK_RETURN, 0xC0000001);
        } else {
            PostMessageA(window, WM_CHAR, static_cast<unsigned char>(character), 1);
        }
    }
    Settle();
}

bool ActionTabTest::WaitUntil(const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    Settle();
    while (!done()) {
        if (GetTickCount() - start > guardMilliseconds)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 200, QS_ALLINPUT);
        Settle();
    }
    return true;
}

bool ActionTabTest::WaitForIdle() {
    return WaitUntil([this] {
        HANDLE thread = tab->RunThreadHandle();
        return !tab->IsRunning() && !tab->IsLogBehind() && (!thread || WaitForSingleObject(thread, 0) == WAIT_OBJECT_0);
    });
}

void ActionTabTest::CaretToLine(int line) {
    const long at = editor->LineIndex(line);
    POINTL position = {};
    editor->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&position), at);
    PostClick(editor->GetSafeHwnd(), {position.x + 1, position.y + 2});
    Settle();
    long start = 0;
    long end = 0;
    editor->GetSel(start, end);
    if (start != at)
        editor->SetSel(at, at);
}

std::string ActionTabTest::Status() {
    char text[256] = {};
    GetWindowTextA(dialog->GetDlgItem(IDC_STATUS_PANE)->GetSafeHwnd(), text, sizeof text);
    return text;
}

std::vector<std::string> ActionTabTest::TreeLines() {
    std::vector<std::string> lines;
    CTreeCtrl& tree = tab->ResultsView()->GetTree();
    CollectTree(tree, tree.GetRootItem(), 0, lines);
    return lines;
}

std::vector<std::string> ActionTabTest::ErrorRows() {
    std::vector<std::string> rows;
    CListCtrl& list = tab->ResultsView()->GetErrorList();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::string joined;
        for (int column = 0; column < 3; ++column) {
            char text[256] = {};
            LVITEMA item = {};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            list.SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            joined += (column ? " | " : "") + std::string(text);
        }
        rows.push_back(joined);
    }
    return rows;
}

std::string ActionTabTest::LogText() {
    return tab->ResultsView()->GetLog().GetText(true).GetString();
}

std::string ActionTabTest::Describe() {
    std::string text = "status: " + Status() + "\ntree:\n";
    for (const std::string& line : TreeLines())
        text += line + "\n";
    text += "errors:\n";
    for (const std::string& row : ErrorRows())
        text += row + "\n";
    text += "log:" + LogText() + "\nwindows:\n";
    struct Lister {
        static BOOL CALLBACK List(HWND window, LPARAM out) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process != GetCurrentProcessId() || !IsWindowVisible(window))
                return TRUE;
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            char title[128] = {};
            GetWindowTextA(window, title, sizeof title);
            *reinterpret_cast<std::string*>(out) += std::string(name) + " \"" + title + "\"\n";
            return TRUE;
        }
    };
    EnumWindows(Lister::List, reinterpret_cast<LPARAM>(&text));
    return text;
}

COLORREF ActionTabTest::LineBackground(int line) {
    long start = 0;
    long end = 0;
    editor->GetSel(start, end);
    const long at = editor->LineIndex(line);
    editor->SetSel(at, at + 1);
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    editor->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    editor->SetSel(start, end);
    return (format.dwEffects & CFE_AUTOBACKCOLOR) ? CLR_DEFAULT : format.crBackColor;
}

void ActionTabTest::ClickPage(int page) {
    CUsefulTabCtrl& pages = tab->ResultsView()->GetPages();
    RECT item = {};
    pages.SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
    SendClick(pages.GetSafeHwnd(), {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    Settle();
}

void ActionTabTest::AnswerNextMessageBox() {
    lastBoxText.clear();
    answeredBoxesOwner = dialog->GetSafeHwnd();
    if (!boxTimer)
        boxTimer = SetTimer(nullptr, 0, 100, LookForBox);
}

void ActionTabTest::Screenshot(const char* name) {
    const std::string path = PicturePath("KVE_SCREENSHOT_DIR", name);
    if (path.empty())
        return;
    Settle();
    RedrawWindow(dialog->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveWindowPicture(dialog->GetSafeHwnd(), path);
}

std::string ActionTabTest::Probe() {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string folder(program);
    folder = folder.substr(0, folder.rfind('\\'));
    return folder.substr(0, folder.rfind('\\')) + "\\test-fixtures\\action\\ActionProbe.exe";
}

ProbeEvents::ProbeEvents() {
    static int count = 0;
    name = "KveTabProbe" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
    started = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    end = CreateEventA(nullptr, TRUE, FALSE, (name + "-end").c_str());
}

ProbeEvents::~ProbeEvents() {
    SetEvent(end);
    CloseHandle(started);
    CloseHandle(end);
}

std::string ProbeEvents::WaitCommand(const std::string& record) const {
    return "wait \"" + ActionTabTest::Probe() + "\" " + record + " hang " + name;
}
