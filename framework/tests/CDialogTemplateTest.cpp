#include "framework/CDialogTemplate.h"
#include "framework/CDialog.h"

#include "TestResources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FontOf {
    std::string face;
    LONG weight;
};

FontOf DialogFont(HWND dialog) {
    LOGFONTA font = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
    return {font.lfFaceName, font.lfWeight};
}

TEST(CDialogTemplate, SetFontKeepsTheControlsOfEveryKindOfTemplate) {
    struct Case {
        UINT id;
        bool extended;
        bool hadFont;
        WORD size;
        LONG weight; // of the dialog's font: a plain template leaves it to the system
        int controls;
    };
    const Case cases[] = {
        {IDD_EXTENDED, true, true, 8, FW_BOLD, 5},
        {IDD_PLAIN, false, true, 10, FW_DONTCARE, 3},
        {IDD_PLAIN_WITHOUT_FONT, false, false, 0, FW_DONTCARE, 2},
        {IDD_EMPTY, true, false, 0, FW_NORMAL, 0},
    };
    for (const Case& c : cases) {
        CDialogTemplate dialogTemplate;
        ASSERT_TRUE(dialogTemplate.Load(MAKEINTRESOURCEA(c.id))) << c.id;
        const DLGTEMPLATE* loaded = static_cast<const DLGTEMPLATE*>(GlobalLock(dialogTemplate.m_hTemplate));
        EXPECT_EQ(dialogTemplate.m_dwTemplateSize, CDialogTemplate::TemplateSize(loaded)) << c.id;
        GlobalUnlock(dialogTemplate.m_hTemplate);
        CString face;
        WORD size = 0;
        EXPECT_EQ(c.hadFont, dialogTemplate.GetFont(face, size) != FALSE) << c.id;
        EXPECT_EQ(c.size, size) << c.id;

        ASSERT_TRUE(dialogTemplate.SetFont("Tahoma", 12));
        ASSERT_TRUE(dialogTemplate.GetFont(face, size));
        EXPECT_STREQ("Tahoma", face);
        EXPECT_EQ(12, size);
        const DLGTEMPLATE* copy = static_cast<const DLGTEMPLATE*>(GlobalLock(dialogTemplate.m_hTemplate));
        EXPECT_EQ(c.extended, CDialogTemplate::IsExtended(copy));
        EXPECT_EQ(dialogTemplate.m_dwTemplateSize, CDialogTemplate::TemplateSize(copy)) << c.id;

        CDialog dialog;
        ASSERT_TRUE(dialog.CreateIndirect(copy)) << c.id;
        GlobalUnlock(dialogTemplate.m_hTemplate);
        int controls = 0;
        for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ++controls;
        EXPECT_EQ(c.controls, controls) << c.id;
        if (c.controls) {
            CString label;
            dialog.GetDlgItemText(IDC_LABEL, label);
            EXPECT_STREQ("Label text", label) << c.id;
        }
        const FontOf font = DialogFont(dialog.GetSafeHwnd());
        EXPECT_EQ("Tahoma", font.face) << c.id;
        EXPECT_EQ(c.weight, font.weight) << c.id;
        dialog.DestroyWindow();
    }
}

TEST(CDialogTemplate, MissingTemplateAndEmptyObject) {
    CDialogTemplate dialogTemplate;
    EXPECT_FALSE(dialogTemplate.Load(MAKEINTRESOURCEA(9999)));
    EXPECT_FALSE(dialogTemplate.SetFont("Tahoma", 9));
    CString face;
    WORD size = 0;
    EXPECT_FALSE(dialogTemplate.GetFont(face, size));

    ASSERT_TRUE(dialogTemplate.Load(MAKEINTRESOURCEA(IDD_PLAIN)));
    HGLOBAL memory = dialogTemplate.Detach();
    EXPECT_EQ(nullptr, dialogTemplate.m_hTemplate);
    EXPECT_EQ(nullptr, GlobalFree(memory));
}

} // namespace
