#pragma once
// Whether a site masthead asks for FIPS mode.
#include "foundation/FileLocation.h"

// Reads the masthead file (a multipart/signed message around the masthead;
// no signature is verified) and answers whether its innermost header field
// "x-kve-require-fips-cryptography" holds an integer other than 0. The
// failures of reading pass to the caller: file errors, NotASignedMessage,
// NotAMasthead and DataOverflow.
bool MastheadRequiresFips(const FileLocation& masthead);
