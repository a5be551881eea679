#pragma once
// CResizableGrip: the size grip in the lower right corner of a resizable
// window, shown while its show count is above 0.
#include "framework/CScrollBar.h"

class CResizableGrip {
public:
    // The grip control: a scroll bar size grip that sizes its owner from the
    // bottom right (bottom left in a right-to-left layout), optionally
    // triangular and drawn transparently over the owner's background.
    class CSizeGrip : public CScrollBar {
    public:
        ~CSizeGrip() override;
        BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

        void SetTriangularShape(bool enable);
        void SetTransparency(bool enable);
        bool IsTransparent() const { return transparent; }
        bool IsTriangular() const { return triangular; }

        CSize m_size;

    private:
        void FreeTransparency();
        void PaintTransparent(HDC target);

        bool triangular = false;
        bool transparent = false;
        HDC colourDC = nullptr;
        HDC maskDC = nullptr;
        HBITMAP colourBitmap = nullptr;
        HBITMAP maskBitmap = nullptr;
        HGDIOBJ colourOld = nullptr;
        HGDIOBJ maskOld = nullptr;
    };

    virtual ~CResizableGrip() = default;

    // Creates the grip as a child of the owner; false when that fails.
    bool CreateSizeGrip(bool visible, bool triangular, bool transparent);
    // Puts the grip in the owner's lower right corner, at the bottom of the
    // z-order, shown or hidden by the show count.
    void UpdateSizeGrip();
    bool IsSizeGripVisible() const { return showCount > 0; }

    CSizeGrip& SizeGrip() { return sizeGrip; }

protected:
    virtual CWnd* GetResizableWnd() = 0;

    CSizeGrip sizeGrip;
    int showCount = 0;
};
