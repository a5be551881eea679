#include "jinter/EditorStreams.h"

#include <cstring>

// The call-backs are called by the editor: nothing may leave them as an
// exception.
namespace {

struct FileCookie {
    std::FILE* file;
    long long bytes;
    bool failed;
};

DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    FileCookie& stream = *reinterpret_cast<FileCookie*>(cookie);
    size_t read = std::fread(buffer, 1, static_cast<size_t>(count), stream.file);
    *done = static_cast<LONG>(read);
    stream.bytes += static_cast<long long>(read);
    if (read == 0 && std::ferror(stream.file)) {
        stream.failed = true;
        return 1;
    }
    return 0;
}

DWORD CALLBACK WriteToFile(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    FileCookie& stream = *reinterpret_cast<FileCookie*>(cookie);
    size_t written = std::fwrite(buffer, 1, static_cast<size_t>(count), stream.file);
    *done = static_cast<LONG>(written);
    if (written < static_cast<size_t>(count)) {
        stream.failed = true;
        return 1;
    }
    return 0;
}

struct MemoryCookie {
    std::string* text;
    size_t position;
};

DWORD CALLBACK ReadFromMemory(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    MemoryCookie& memory = *reinterpret_cast<MemoryCookie*>(cookie);
    size_t left = memory.text->size() - memory.position;
    size_t taken = left < static_cast<size_t>(count) ? left : static_cast<size_t>(count);
    std::memcpy(buffer, memory.text->data() + memory.position, taken);
    memory.position += taken;
    *done = static_cast<LONG>(taken);
    return 0;
}

// Fails the stream when the text does not fit in memory.
DWORD CALLBACK WriteToMemory(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    MemoryCookie& memory = *reinterpret_cast<MemoryCookie*>(cookie);
    try {
        memory.text->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    } catch (...) {
        *done = 0;
        return 1;
    }
    *done = count;
    return 0;
}

} // namespace

StreamedIn StreamFileIntoEditor(HWND editor, std::FILE* file) {
    FileCookie cookie = {file, 0, false};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&cookie), 0, ReadFromFile};
    SendMessageA(editor, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    return StreamedIn{cookie.bytes, cookie.failed || stream.dwError != 0};
}

bool StreamEditorIntoFile(HWND editor, std::FILE* file) {
    FileCookie cookie = {file, 0, false};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&cookie), 0, WriteToFile};
    SendMessageA(editor, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0 && !cookie.failed;
}

EditorSnapshot::EditorSnapshot(HWND editor) : editor(editor) {
    MemoryCookie cookie = {&text, 0};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&cookie), 0, WriteToMemory};
    SendMessageA(editor, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    taken = stream.dwError == 0;
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    modified = SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0;
}

void EditorSnapshot::Restore() {
    if (!taken)
        return;
    MemoryCookie cookie = {&text, 0};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&cookie), 0, ReadFromMemory};
    SendMessageA(editor, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageA(editor, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
    InvalidateRect(editor, nullptr, TRUE);
}
