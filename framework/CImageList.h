#pragma once
// CImageList: the owner of one system image list.
#include "foundation/Windows.h"

#include <commctrl.h>

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    ~CImageList() { DeleteImageList(); }

    // flags: ILC_COLOR32 | ILC_MASK and the like.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Adds the bitmap with its pixels of the mask colour transparent; returns
    // the index of the first new image, or -1.
    int Add(HBITMAP bitmap, COLORREF mask) const { return ImageList_AddMasked(list, bitmap, mask); }
    // Adds the bitmap as it is, without a mask.
    int Add(HBITMAP bitmap) const { return ImageList_Add(list, bitmap, nullptr); }
    // Adds the bitmap with the colour of its top-left pixel transparent.
    int AddWithTopLeftMask(HBITMAP bitmap) const;
    int GetImageCount() const { return list ? ImageList_GetImageCount(list) : 0; }
    HIMAGELIST GetSafeHandle() const { return list; }
    BOOL DeleteImageList();

private:
    HIMAGELIST list = nullptr;
};
