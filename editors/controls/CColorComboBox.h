#pragma once
// CColorComboBox: an owner-drawn combo box (owner-draw variable, sorted, with
// strings) of the named colours and at most one "Custom" entry, each entry
// drawn as a colour swatch before its name. Every entry carries its COLORREF
// as item data.
#include "framework/CComboBox.h"

class CColorComboBox : public CComboBox {
public:
    // Adds the named colours and selects the first entry.
    void FillNamedColours();
    // Selects the first entry of the colour; a colour that no named entry has
    // goes into the "Custom" entry (added when missing), which is selected.
    void SelectColour(COLORREF colour);
    // The colour of the selected entry; fallback when none is selected.
    COLORREF SelectedColour(COLORREF fallback) const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    int CompareItem(COMPAREITEMSTRUCT* item) override;
};
