#include "framework/CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    list = ImageList_Create(cx, cy, flags, initial, grow);
    return list != nullptr;
}

BOOL CImageList::DeleteImageList() {
    if (!list)
        return FALSE;
    ImageList_Destroy(list);
    list = nullptr;
    return TRUE;
}

int CImageList::AddWithTopLeftMask(HBITMAP bitmap) const {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    const COLORREF mask = GetPixel(memory, 0, 0);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return Add(bitmap, mask);
}
