#include "editors/controls/CSyntaxColorizationPreferenceDialog.h"

#include "editors/ColorSchemeStorage.h"
#include "editors/controls/SyntaxColorizationPreferenceDialogResources.h"
#include "foundation/DebuggableException.h"
#include "framework/CWinApp.h"

#include <commdlg.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace {

const int SmallestListedSize = 6;
const int LargestListedSize = 24;
// The sizes that may be typed: the listed ones and those of a heading.
const int SmallestTypedSize = SmallestListedSize;
const int LargestTypedSize = 72;
const int TwipsPerPoint = 20;
// The custom colours that the system colour dialog offers at first.
const COLORREF InitialCustomColour = RGB(255, 255, 255);

CString ApplicationName() {
    CWinApp* application = AfxGetApp();
    return application ? application->m_pszAppName : CString();
}

} // namespace

int ColorizationPrompter::ShowMessage(HWND owner, const char* text, const char* caption, UINT flags) {
    return MessageBoxA(owner, text, caption, flags);
}

bool ColorizationPrompter::ChooseColour(HWND owner, COLORREF& colour, COLORREF* customColours) {
    CHOOSECOLORA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.rgbResult = colour;
    request.lpCustColors = customColours;
    request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!ChooseColorA(&request))
        return false;
    colour = request.rgbResult;
    return true;
}

ColorizationPrompter& SystemColorizationPrompter() {
    static ColorizationPrompter prompter;
    return prompter;
}

CSyntaxColorizationPreferenceDialog::CSyntaxColorizationPreferenceDialog(const TextStyleArray& scheme, CWnd* parent,
                                                                         ColorizationPrompter& prompter)
    : CUIFontDialog(IDD_SYNTAX_COLORIZATION, parent), scheme(scheme), prompter(prompter) {
    for (COLORREF& colour : customColours)
        colour = InitialCustomColour;
}

BOOL CSyntaxColorizationPreferenceDialog::OnInitDialog() {
    CUIFontDialog::OnInitDialog();
    types.SubclassDlgItem(IDC_COLORIZATION_TYPES, this);
    faceBox.SubclassDlgItem(IDC_COLORIZATION_FONT_FACE, this);
    sizeBox.SubclassDlgItem(IDC_COLORIZATION_FONT_SIZE, this);
    boldBox.SubclassDlgItem(IDC_COLORIZATION_BOLD, this);
    italicBox.SubclassDlgItem(IDC_COLORIZATION_ITALIC, this);
    textColours.SubclassDlgItem(IDC_COLORIZATION_TEXT_COLOR, this);
    backgroundColours.SubclassDlgItem(IDC_COLORIZATION_BACK_COLOR, this);

    FillTypes();
    FillFaces();
    textColours.FillNamedColours();
    backgroundColours.FillNamedColours();
    FillSizes();
    PlaceSample();
    types.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

void CSyntaxColorizationPreferenceDialog::FillTypes() {
    CRect client;
    types.GetClientRect(&client);
    types.InsertColumn(0, "Syntax Type", LVCFMT_LEFT, client.Width());
    const char* const* names = SyntaxTypeNames();
    for (int type = 0; type < TextStyleArray::Count; ++type) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = type;
        item.pszText = const_cast<char*>(names[type]);
        item.lParam = type;
        types.SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    types.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CSyntaxColorizationPreferenceDialog::FillFaces() {
    std::set<std::string> names;
    HDC dc = ::GetDC(m_hWnd);
    if (dc) {
        EnumerateFonts(dc, ANSI_CHARSET, names);
        ::ReleaseDC(m_hWnd, dc);
    }
    int number = 0;
    for (const std::string& name : names) {
        int index = faceBox.AddString(name.c_str());
        if (index >= 0)
            faceBox.SetItemData(index, static_cast<DWORD_PTR>(number));
        faces[number] = name;
        ++number;
    }
    faceBox.SetCurSel(0);
}

void CSyntaxColorizationPreferenceDialog::FillSizes() {
    for (int points = SmallestListedSize; points <= LargestListedSize; ++points) {
        CString text;
        text.Format("%d", points);
        int index = sizeBox.AddString(text);
        if (index >= 0)
            sizeBox.SetItemData(index, static_cast<DWORD_PTR>(points));
    }
    SelectSchemeSize();
}

void CSyntaxColorizationPreferenceDialog::PlaceSample() {
    HWND placeholder = ::GetDlgItem(m_hWnd, IDC_COLORIZATION_SAMPLE);
    CRect rect;
    if (placeholder) {
        ::GetWindowRect(placeholder, reinterpret_cast<RECT*>(&rect));
        ScreenToClient(&rect);
        ::DestroyWindow(placeholder);
    }
    sample.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, this, IDC_COLORIZATION_SAMPLE);
    sample.ShowWindow(SW_SHOW);
}

void CSyntaxColorizationPreferenceDialog::ShowCurrentStyle() {
    if (currentItem < 0)
        return;
    const TextStyle& style = scheme.At(currentItem);
    boldBox.SetCheck(style.bold ? BST_CHECKED : BST_UNCHECKED);
    italicBox.SetCheck(style.italic ? BST_CHECKED : BST_UNCHECKED);
    // The whole name, so that a face that is not installed is not taken for
    // one whose name begins with it.
    int face = faceBox.FindStringExact(-1, style.face.c_str());
    if (face < 0) {
        prompter.ShowMessage(m_hWnd, "Font Not Found", ApplicationName(), MB_OK);
        face = 0;
    }
    faceBox.SetCurSel(face);
    textColours.SelectColour(style.text);
    backgroundColours.SelectColour(style.background);
    UpdateSample();
}

void CSyntaxColorizationPreferenceDialog::UpdateSample() {
    const TextStyle& style = scheme.At(currentItem < 0 ? 0 : currentItem);
    sample.SetStyle(style.face.c_str(), style.size / TwipsPerPoint, style.bold, style.italic, style.text,
                    style.background);
}

void CSyntaxColorizationPreferenceDialog::SelectSchemeSize() {
    CString text;
    text.Format("%d", scheme.At(0).size / TwipsPerPoint);
    int index = sizeBox.FindStringExact(-1, text);
    if (index >= 0)
        sizeBox.SetCurSel(index);
    else
        sizeBox.SetWindowText(text);
}

bool CSyntaxColorizationPreferenceDialog::ApplySize(bool selectedOnly) {
    int selected = sizeBox.GetCurSel();
    CString shown;
    if (selected >= 0)
        sizeBox.GetLBText(selected, shown);
    CString typed;
    sizeBox.GetWindowText(typed);
    int points = 0;
    if (selected >= 0 && (selectedOnly || typed.Compare(shown) == 0)) {
        points = static_cast<int>(sizeBox.GetItemData(selected));
    } else if (selectedOnly) {
        return true;
    } else {
        long number = std::strtol(typed, nullptr, 10);
        if (number < 0)
            number = -number;
        if (number < SmallestTypedSize || number > LargestTypedSize) {
            // The old size stays, shown again.
            SelectSchemeSize();
            CString text;
            text.Format("\"%s\" is no font size this dialog takes: type a number of points from %d to %d.",
                        typed.GetString(), SmallestTypedSize, LargestTypedSize);
            prompter.ShowMessage(m_hWnd, text, "Font Size", MB_OK | MB_ICONWARNING);
            return false;
        }
        points = static_cast<int>(number);
    }
    SetAllSizes(points);
    return true;
}

void CSyntaxColorizationPreferenceDialog::SetAllSizes(int points) {
    for (int type = 0; type < TextStyleArray::Count; ++type)
        scheme.At(type).size = points * TwipsPerPoint;
    UpdateSample();
}

void CSyntaxColorizationPreferenceDialog::ChangeFace() {
    if (currentItem < 0)
        return;
    int selected = faceBox.GetCurSel();
    if (selected < 0)
        return;
    auto found = faces.find(static_cast<int>(faceBox.GetItemData(selected)));
    if (found == faces.end())
        throw ExceptionPL("The index of the selected font does not correspond to any font listed.");
    scheme.At(currentItem).face = found->second;
    UpdateSample();
}

void CSyntaxColorizationPreferenceDialog::ChangeColour(bool background, COLORREF colour) {
    if (currentItem < 0)
        return;
    TextStyle& style = scheme.At(currentItem);
    (background ? style.background : style.text) = colour;
    UpdateSample();
}

void CSyntaxColorizationPreferenceDialog::ChooseCustomColour(bool background) {
    if (currentItem < 0)
        return;
    const TextStyle& style = scheme.At(currentItem);
    COLORREF colour = background ? style.background : style.text;
    if (!prompter.ChooseColour(m_hWnd, colour, customColours))
        return;
    (background ? backgroundColours : textColours).SelectColour(colour);
    ChangeColour(background, colour);
}

void CSyntaxColorizationPreferenceDialog::RestoreDefaults() {
    scheme.SetDefaults();
    if (currentItem >= 0)
        ShowCurrentStyle();
    else
        UpdateSample();
}

void CSyntaxColorizationPreferenceDialog::OnOK() {
    // A size typed with the focus still in the size box has had no kill-focus
    // yet: Enter would otherwise drop it.
    HWND focus = ::GetFocus();
    if (focus && (focus == sizeBox.GetSafeHwnd() || ::IsChild(sizeBox.GetSafeHwnd(), focus)) && !ApplySize(false))
        return;
    CUIFontDialog::OnOK();
}

BOOL CSyntaxColorizationPreferenceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_COLORIZATION_FONT_FACE:
        if (code == CBN_SELCHANGE)
            ChangeFace();
        return TRUE;
    case IDC_COLORIZATION_TEXT_COLOR:
    case IDC_COLORIZATION_BACK_COLOR:
        if (code == CBN_SELCHANGE) {
            const bool background = id == IDC_COLORIZATION_BACK_COLOR;
            const CColorComboBox& box = background ? backgroundColours : textColours;
            if (box.GetCurSel() >= 0)
                ChangeColour(background, box.SelectedColour(0));
        }
        return TRUE;
    case IDC_COLORIZATION_FONT_SIZE:
        if (code == CBN_SELCHANGE)
            ApplySize(true);
        else if (code == CBN_KILLFOCUS)
            ApplySize(false);
        return TRUE;
    case IDC_COLORIZATION_TEXT_CUSTOM:
    case IDC_COLORIZATION_BACK_CUSTOM:
        if (code == BN_CLICKED)
            ChooseCustomColour(id == IDC_COLORIZATION_BACK_CUSTOM);
        return TRUE;
    case IDC_COLORIZATION_BOLD:
    case IDC_COLORIZATION_ITALIC:
        if (code == BN_CLICKED && currentItem >= 0) {
            TextStyle& style = scheme.At(currentItem);
            (id == IDC_COLORIZATION_BOLD ? style.bold : style.italic) =
                (id == IDC_COLORIZATION_BOLD ? boldBox : italicBox).GetCheck() == BST_CHECKED;
            UpdateSample();
        }
        return TRUE;
    case IDC_COLORIZATION_RESTORE:
        if (code == BN_CLICKED)
            RestoreDefaults();
        return TRUE;
    default:
        return CUIFontDialog::OnCommand(wParam, lParam);
    }
}

BOOL CSyntaxColorizationPreferenceDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_COLORIZATION_TYPES || header->code != LVN_ITEMCHANGED)
        return CUIFontDialog::OnNotify(wParam, lParam, result);
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
        !(change->uOldState & LVIS_SELECTED)) {
        int selected = types.GetNextItem(-1, LVNI_SELECTED);
        if (selected >= 0) {
            LVITEMA item = {};
            item.mask = LVIF_PARAM;
            item.iItem = selected;
            if (types.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) && item.lParam >= 0 &&
                item.lParam < TextStyleArray::Count)
                currentItem = static_cast<int>(item.lParam);
            ShowCurrentStyle();
        }
    }
    *result = 0;
    return TRUE;
}
