#pragma once
// Stepping through narrow text of the ANSI code page one character at a time.
// Pure: on hosts without the C runtime's multibyte tables every byte is one
// character.

// The first byte of the character after the one at p, never past end;
// p < end.
const char* NextMultibyteCharacter(const char* p, const char* end);
