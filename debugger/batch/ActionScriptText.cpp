#include "debugger/batch/ActionScriptText.h"

#include "foundation/Windows.h"

#include <string>

namespace {

const char* const notInCodePage = "holds characters that the ANSI code page cannot show.";

// Converts one line (without its end) to the code page, appending it to the
// result; records the line when it cannot be shown there.
void AppendLine(const wchar_t* line, size_t length, uint32_t lineNumber, ActionScriptText& result) {
    if (length == 0)
        return;
    const int count = static_cast<int>(length);
    // The code page UTF-8 takes neither the flag nor the question.
    const bool utf8 = GetACP() == CP_UTF8;
    BOOL usedDefault = FALSE;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL* question = utf8 ? nullptr : &usedDefault;
    const int size = WideCharToMultiByte(CP_ACP, flags, line, count, nullptr, 0, nullptr, question);
    const size_t at = result.text.size();
    if (size > 0) {
        result.text.resize(at + size);
        WideCharToMultiByte(CP_ACP, flags, line, count, &result.text[at], size, nullptr, question);
    }
    if ((size <= 0 || usedDefault) && result.refusedLine == 0) {
        result.refusedLine = lineNumber;
        result.refusal = "Line " + std::to_string(lineNumber) + " " + notInCodePage;
    }
}

void RefuseMalformed(uint32_t lineNumber, const char* encoding, ActionScriptText& result) {
    if (result.refusedLine != 0)
        return;
    result.refusedLine = lineNumber;
    result.refusal = "Line " + std::to_string(lineNumber) + " is not valid " + encoding + ".";
}

// Walks the wide text line by line, keeping every line end as it stands.
void AppendWideText(const std::wstring& wide, ActionScriptText& result) {
    uint32_t lineNumber = 1;
    size_t start = 0;
    for (size_t i = 0; i <= wide.size(); ++i) {
        if (i < wide.size() && wide[i] != L'\r' && wide[i] != L'\n')
            continue;
        AppendLine(wide.data() + start, i - start, lineNumber, result);
        if (i == wide.size())
            break;
        result.text += static_cast<char>(wide[i]);
        if (wide[i] == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n')
            result.text += static_cast<char>(wide[++i]);
        ++lineNumber;
        start = i + 1;
    }
}

ActionScriptText DecodeUtf8(const char* begin, const char* end) {
    ActionScriptText malformed;
    std::wstring wide;
    uint32_t lineNumber = 1;
    const char* line = begin;
    for (const char* p = begin;; ++p) {
        if (p < end && *p != '\r' && *p != '\n')
            continue;
        const int count = static_cast<int>(p - line);
        if (count > 0) {
            int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line, count, nullptr, 0);
            DWORD flags = MB_ERR_INVALID_CHARS;
            if (size <= 0) {
                RefuseMalformed(lineNumber, "UTF-8", malformed);
                flags = 0;
                size = MultiByteToWideChar(CP_UTF8, 0, line, count, nullptr, 0);
            }
            const size_t at = wide.size();
            wide.resize(at + size);
            MultiByteToWideChar(CP_UTF8, flags, line, count, &wide[at], size);
        }
        if (p == end)
            break;
        wide += static_cast<wchar_t>(*p);
        if (*p == '\r' && p + 1 < end && p[1] == '\n')
            wide += static_cast<wchar_t>(*++p);
        ++lineNumber;
        line = p + 1;
    }
    ActionScriptText result;
    AppendWideText(wide, result);
    // The first line at fault tells; a malformed line before any other.
    if (malformed.refusedLine != 0 && (result.refusedLine == 0 || malformed.refusedLine <= result.refusedLine)) {
        result.refusedLine = malformed.refusedLine;
        result.refusal = malformed.refusal;
    }
    return result;
}

ActionScriptText DecodeUtf16(const char* begin, const char* end, bool bigEndian) {
    ActionScriptText result;
    std::wstring wide;
    wide.reserve(static_cast<size_t>(end - begin) / 2);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(begin);
    const unsigned char* last = reinterpret_cast<const unsigned char*>(end);
    for (; last - p >= 2; p += 2)
        wide += static_cast<wchar_t>(bigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
    AppendWideText(wide, result);
    if (p != last) {
        // Half a character at the end.
        uint32_t lines = 1;
        for (size_t i = 0; i < wide.size(); ++i)
            if (wide[i] == L'\n' || (wide[i] == L'\r' && (i + 1 == wide.size() || wide[i + 1] != L'\n')))
                ++lines;
        RefuseMalformed(lines, "UTF-16", result);
    }
    return result;
}

} // namespace

ActionScriptText DecodeActionScript(const std::string& bytes) {
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return DecodeUtf8(begin + 3, end);
    if (bytes.compare(0, 2, "\xFF\xFE") == 0)
        return DecodeUtf16(begin + 2, end, false);
    if (bytes.compare(0, 2, "\xFE\xFF") == 0)
        return DecodeUtf16(begin + 2, end, true);
    ActionScriptText result;
    result.text = bytes;
    return result;
}
