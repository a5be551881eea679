#pragma once
// The one way to <windows.h>, for every module's code that calls Win32 (the
// foundation, the engine and its host, the download client, the programs and
// their tests): it sets the lean, no-min/max and version macros first, so
// that every includer sees one set of declarations. No other C or C++ file
// includes <windows.h> (scripts/check-deps refuses it); the SDK's other
// headers (<winsock2.h>, <commctrl.h>, ...) go beside this one.
// Pure modules (strings, numerals, lexers, parsers, XML, coders, the syntax
// library) and the public headers that they include never include it, so
// that they can be built by the host compiler too.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
#include <windows.h>
