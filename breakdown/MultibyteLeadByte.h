#pragma once
// The one question the lexer asks of the active multibyte code page, kept
// behind a seam of its own so that the lexer stays pure: the program's build
// answers it from the C runtime (MultibyteLeadByte.cpp); a host build links
// an answer of its own.

// Whether the byte is a lead byte of a double-byte character in the active
// multibyte code page.
bool IsMultibyteLeadByte(unsigned char byte);
