#pragma once
// Small platform wrappers: closing handles and asking the system's version.

// Closes the handle unless it is INVALID_HANDLE_VALUE; the result is ignored.
void CloseHandleUnlessInvalid(void* handle) noexcept;

// True when the system's version is major.minor or later. Throws
// Windows::Error when the version cannot be read.
bool IsWindowsVersionAtLeast(unsigned major, unsigned minor);
