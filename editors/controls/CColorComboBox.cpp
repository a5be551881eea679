#include "editors/controls/CColorComboBox.h"

#include "editors/controls/NamedColors.h"

#include <mbstring.h>

namespace {

const UINT NoItem = static_cast<UINT>(-1);

} // namespace

void CColorComboBox::FillNamedColours() {
    const NamedColor* colors = NamedColors();
    for (int i = 0; i < NamedColorCount; ++i) {
        int index = AddString(colors[i].name);
        if (index >= 0)
            SetItemData(index, colors[i].color);
    }
    SetCurSel(0);
}

void CColorComboBox::SelectColour(COLORREF colour) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        if (GetItemData(i) == colour) {
            SetCurSel(i);
            return;
        }
    }
    int custom = FindStringExact(-1, CustomColorName);
    if (custom < 0)
        custom = AddString(CustomColorName);
    if (custom < 0)
        return;
    SetItemData(custom, colour);
    SetCurSel(custom);
}

COLORREF CColorComboBox::SelectedColour(COLORREF fallback) const {
    int selected = GetCurSel();
    return selected < 0 ? fallback : static_cast<COLORREF>(GetItemData(selected));
}

void CColorComboBox::DrawItem(DRAWITEMSTRUCT* item) {
    if (item->itemID == NoItem)
        return;
    HDC dc = item->hDC;
    RECT bounds = item->rcItem;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF previousText = GetTextColor(dc);
    const COLORREF previousBack = GetBkColor(dc);

    RECT swatch = bounds;
    InflateRect(&swatch, -2, -2);
    swatch.right = swatch.left + (swatch.bottom - swatch.top);

    COLORREF back = previousBack;
    if (selected) {
        back = GetSysColor(COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    SetBkColor(dc, back);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &bounds, nullptr, 0, nullptr);

    HBRUSH frame = CreateSolidBrush(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    FrameRect(dc, &swatch, frame);
    DeleteObject(frame);
    RECT inner = swatch;
    InflateRect(&inner, -1, -1);
    HBRUSH fill = CreateSolidBrush(static_cast<COLORREF>(item->itemData));
    FillRect(dc, &inner, fill);
    DeleteObject(fill);

    CString name;
    GetLBText(static_cast<int>(item->itemID), name);
    RECT text = bounds;
    text.left = swatch.right + 4;
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, name, name.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
    SetBkMode(dc, OPAQUE);

    SetTextColor(dc, previousText);
    SetBkColor(dc, previousBack);
}

void CColorComboBox::MeasureItem(MEASUREITEMSTRUCT* item) {
    if (item->itemID == NoItem)
        return;
    HDC dc = ::GetDC(m_hWnd);
    if (!dc)
        return;
    HGDIOBJ previous = SelectObject(dc, GetFont());
    TEXTMETRICA metrics = {};
    if (GetTextMetricsA(dc, &metrics))
        item->itemHeight = static_cast<UINT>(metrics.tmHeight);
    SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
}

int CColorComboBox::CompareItem(COMPAREITEMSTRUCT* item) {
    if (item->itemID1 == NoItem || item->itemID2 == NoItem)
        return 1;
    CString first;
    CString second;
    GetLBText(static_cast<int>(item->itemID1), first);
    GetLBText(static_cast<int>(item->itemID2), second);
    return _mbscmp(reinterpret_cast<const unsigned char*>(first.GetString()),
                   reinterpret_cast<const unsigned char*>(second.GetString()));
}
