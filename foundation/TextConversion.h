#pragma once
// Conversions between the ANSI code page, UTF-8 and UTF-16 at the Windows
// boundary. Each takes a text range and returns an owned, NUL-terminated
// result; an empty input gives an empty result without calling the system.
//
// The system's conversions run with flags 0, so malformed input is handled the
// way the system handles it (replacement), not rejected; a conversion that
// yields nothing for a non-empty input throws Windows::Error with the last
// error. Where the built-in transcoders are used instead (Windows 95 and NT
// 4.0), malformed UTF-8 or UTF-16 throws InvalidTextEncoding.
#include "foundation/CharBuffer.h"
#include "foundation/ConstData.h"
#include "foundation/TextHolder.h"

// UTF-8 to UTF-16 through the system (code page 65001) when the Windows
// version is newer than 4.0, else through the built-in transcoder.
WideCharBuffer Utf8ToWide(const char* begin, const char* end);
// UTF-16 to UTF-8, chosen like Utf8ToWide.
CharBuffer WideToUtf8(const wchar_t* begin, const wchar_t* end);
// The ANSI code page to UTF-16 and back, through the system.
WideCharBuffer AnsiToWide(const char* begin, const char* end);
CharBuffer WideToAnsi(const wchar_t* begin, const wchar_t* end);
// Through UTF-16.
CharBuffer AnsiToUtf8(const char* begin, const char* end);
CharBuffer Utf8ToAnsi(const char* begin, const char* end);

inline WideCharBuffer Utf8ToWide(ConstData text) {
    return Utf8ToWide(text.begin, text.end);
}
inline WideCharBuffer AnsiToWide(ConstData text) {
    return AnsiToWide(text.begin, text.end);
}
inline CharBuffer AnsiToUtf8(ConstData text) {
    return AnsiToUtf8(text.begin, text.end);
}
inline CharBuffer Utf8ToAnsi(ConstData text) {
    return Utf8ToAnsi(text.begin, text.end);
}

// A text given either narrow (ANSI code page) or wide, as a window's text
// arrives: `length` units at whichever pointer is not null.
struct NarrowOrWideText {
    const char* narrow;
    const wchar_t* wide;
    size_t length;
};

// The narrow text in the ANSI code page: a narrow source is copied, a wide
// one converted with WideToAnsi; both null gives "".
TextHolder ToNarrowText(const NarrowOrWideText& text);

namespace TextConversion {
// True when the system's UTF-8 conversion is used: the Windows version is
// newer than 4.0 (major above 4 or minor above 0). Asked for once
// (GetVersionExA, whose failure throws Windows::Error) and kept.
bool SystemConvertsUtf8();
} // namespace TextConversion
