#pragma once
// The editor control's text streamed as plain text (SF_TEXT) to and from
// files and memory.
#include "foundation/Windows.h"

#include <richedit.h>

#include <cstdio>
#include <string>

// What the editor took from a file.
struct StreamedIn {
    // The bytes the editor asked for and was handed. The editor's text may
    // be shorter: it drops a byte-order mark and decodes the UTF-8 after one.
    long long bytes;
    // A read failed or the editor reported an error.
    bool failed;
};

// Replaces the editor's text with the rest of the file.
StreamedIn StreamFileIntoEditor(HWND editor, std::FILE* file);
// Writes the editor's whole text to the file; false when a write fails.
bool StreamEditorIntoFile(HWND editor, std::FILE* file);

// The editor's text, selection and modify flag, taken when made and put back
// by Restore.
class EditorSnapshot {
public:
    explicit EditorSnapshot(HWND editor);
    EditorSnapshot(const EditorSnapshot&) = delete;
    EditorSnapshot& operator=(const EditorSnapshot&) = delete;

    // Without a whole copy of the text (memory ran out when it was taken),
    // the editor keeps what it holds.
    void Restore();

private:
    HWND editor;
    std::string text;
    CHARRANGE selection = {};
    bool modified = false;
    bool taken = false;
};
