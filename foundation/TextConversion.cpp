#include "foundation/TextConversion.h"

#include "foundation/UnicodeTranscoder.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <climits>
#include <memory>

namespace {

const unsigned AnsiCodePage = CP_ACP;
const unsigned Utf8CodePage = CP_UTF8;

// Measures, allocates the measured size + 1, converts and appends the NUL. A
// source too long for the system's int count is refused as the system would
// refuse it.
WideCharBuffer MultiByteToWide(unsigned codePage, const char* begin, const char* end) {
    if (begin == end)
        return WideCharBuffer();
    size_t length = static_cast<size_t>(end - begin);
    if (length > INT_MAX)
        Windows::ThrowWindowsError(Windows::Error(ERROR_INVALID_PARAMETER));
    int sourceLength = static_cast<int>(length);
    int needed = MultiByteToWideChar(codePage, 0, begin, sourceLength, nullptr, 0);
    if (needed == 0)
        ThrowLastError();
    std::unique_ptr<wchar_t[]> text(new wchar_t[static_cast<size_t>(needed) + 1]);
    int written = MultiByteToWideChar(codePage, 0, begin, sourceLength, text.get(), needed);
    if (written == 0)
        ThrowLastError();
    text[written] = L'\0';
    wchar_t* first = text.release();
    return WideCharBuffer::Adopt(first, first + written);
}

CharBuffer WideToMultiByte(unsigned codePage, const wchar_t* begin, const wchar_t* end) {
    if (begin == end)
        return CharBuffer();
    size_t length = static_cast<size_t>(end - begin);
    if (length > INT_MAX)
        Windows::ThrowWindowsError(Windows::Error(ERROR_INVALID_PARAMETER));
    int sourceLength = static_cast<int>(length);
    int needed = WideCharToMultiByte(codePage, 0, begin, sourceLength, nullptr, 0, nullptr, nullptr);
    if (needed == 0)
        ThrowLastError();
    std::unique_ptr<char[]> text(new char[static_cast<size_t>(needed) + 1]);
    int written = WideCharToMultiByte(codePage, 0, begin, sourceLength, text.get(), needed, nullptr, nullptr);
    if (written == 0)
        ThrowLastError();
    text[written] = '\0';
    char* first = text.release();
    return CharBuffer::Adopt(first, first + written);
}

bool AskWhetherSystemConvertsUtf8() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    CheckWin32(GetVersionExA(&version));
    return version.dwMajorVersion > 4 || version.dwMinorVersion > 0;
}

} // namespace

bool TextConversion::SystemConvertsUtf8() {
    static const bool systemConverts = AskWhetherSystemConvertsUtf8();
    return systemConverts;
}

WideCharBuffer Utf8ToWide(const char* begin, const char* end) {
    if (begin == end)
        return WideCharBuffer();
    if (TextConversion::SystemConvertsUtf8())
        return MultiByteToWide(Utf8CodePage, begin, end);
    return TranscodeUtf8ToUtf16(begin, end);
}

CharBuffer WideToUtf8(const wchar_t* begin, const wchar_t* end) {
    if (begin == end)
        return CharBuffer();
    if (TextConversion::SystemConvertsUtf8())
        return WideToMultiByte(Utf8CodePage, begin, end);
    return TranscodeUtf16ToUtf8(begin, end);
}

WideCharBuffer AnsiToWide(const char* begin, const char* end) {
    return MultiByteToWide(AnsiCodePage, begin, end);
}

CharBuffer WideToAnsi(const wchar_t* begin, const wchar_t* end) {
    return WideToMultiByte(AnsiCodePage, begin, end);
}

TextHolder ToNarrowText(const NarrowOrWideText& text) {
    if (text.narrow)
        return ToNarrowText(text.narrow, text.narrow + text.length);
    if (text.wide)
        return ToNarrowText(WideToAnsi(text.wide, text.wide + text.length));
    return TextHolder();
}

CharBuffer AnsiToUtf8(const char* begin, const char* end) {
    WideCharBuffer wide = AnsiToWide(begin, end);
    return WideToUtf8(wide.Begin(), wide.End());
}

CharBuffer Utf8ToAnsi(const char* begin, const char* end) {
    WideCharBuffer wide = Utf8ToWide(begin, end);
    return WideToAnsi(wide.Begin(), wide.End());
}
