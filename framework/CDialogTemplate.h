#pragma once
// CDialogTemplate: a copy of a dialog template (plain or extended) in global
// memory whose font can be changed.
#include "framework/base/CString.h"

#include "foundation/Windows.h"

class CDialogTemplate {
public:
    // Copies the template when one is given.
    explicit CDialogTemplate(const DLGTEMPLATE* dialogTemplate = nullptr);
    CDialogTemplate(const CDialogTemplate&) = delete;
    CDialogTemplate& operator=(const CDialogTemplate&) = delete;
    ~CDialogTemplate();

    // Copies the dialog resource of the module (the program's when null);
    // false when it is missing.
    BOOL Load(const char* templateName, HINSTANCE module = nullptr);
    // Replaces the held copy by a copy of the template.
    BOOL SetTemplate(const DLGTEMPLATE* dialogTemplate, UINT size);
    // Sets the face and point size (weight, italic and character set of an
    // extended template are kept), adding the font when the template had
    // none; the controls are kept byte for byte.
    BOOL SetFont(const char* faceName, WORD fontSize);
    // The template's font; false when it has none.
    BOOL GetFont(CString& faceName, WORD& fontSize) const;
    // Gives up the memory to the caller, who frees it with GlobalFree.
    HGLOBAL Detach();

    // The template's bytes; null when none is held.
    HGLOBAL m_hTemplate = nullptr;
    DWORD m_dwTemplateSize = 0;

    // The size in bytes of a template and its controls.
    static UINT TemplateSize(const DLGTEMPLATE* dialogTemplate);
    static bool IsExtended(const DLGTEMPLATE* dialogTemplate);
};
