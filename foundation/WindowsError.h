#pragma once
// Windows::Error, the exception for a failed Win32 call or HRESULT, and the
// operations that test a Win32 result and throw it.
#include "foundation/DebuggableException.h"

#include <cstdint>
#include <string>

struct HINSTANCE__;

namespace Windows {

using ModuleHandle = HINSTANCE__*;

// A failed Win32 call (a Win32 error code) or a failed HRESULT. The text is
// built from the system's message tables on the first what() and cached in the
// object; copies carry code and module only and build their own text.
class Error : public DebuggableException {
public:
    explicit Error(uint32_t code, ModuleHandle sourceModule = nullptr) : code(code), sourceModule(sourceModule) {}
    Error(const Error& other) : DebuggableException(other), code(other.code), sourceModule(other.sourceModule) {}
    Error& operator=(const Error& other) {
        code = other.code;
        sourceModule = other.sourceModule;
        cachedText.clear();
        return *this;
    }
    ~Error() override {}
    const char* what() const noexcept override;
    uint32_t Code() const { return code; }
    ModuleHandle SourceModule() const { return sourceModule; }

private:
    uint32_t code;
    ModuleHandle sourceModule;
    mutable std::string cachedText;
};

// Throws Error (code, module). Every throw operation below ends here.
[[noreturn]] void ThrowWindowsError(const Error& error);

} // namespace Windows

class FreeLibraryFailed : public DebuggableException {};
// Raised and caught inside the message formatter when the system's buffer
// cannot be released; not a std::exception.
class LocalFreeFailed {};

// The system's text for a Win32 code or HRESULT, trimmed of surrounding tab,
// CR, LF and blanks; "unknown error 0x<hex>" when the system has none. Looks in
// the source module's message table too when one is given.
std::string FormatWindowsErrorText(uint32_t code, Windows::ModuleHandle sourceModule = nullptr,
                                   unsigned maximumLineWidth = 0);
// "Windows Error: <decimal code>: <text>".
std::string WindowsErrorMessage(uint32_t code);

// A result of 0 is a failure: throws Error with the last error, even when the
// last error is 0 (a call that fails without saying why still failed).
void CheckWin32(int result, Windows::ModuleHandle sourceModule = nullptr);
// For calls where 0 is also a valid result: the caller clears the last error
// before the call; a result of 0 throws only when the last error is then set.
void CheckWin32AllowingZero(int result, Windows::ModuleHandle sourceModule = nullptr);
// Throws Error with the last error, whatever it is; called once a failure has
// been seen.
[[noreturn]] void ThrowLastError(Windows::ModuleHandle sourceModule = nullptr);
// Throws Error (code) when code is not 0.
void ThrowWindowsErrorCode(uint32_t code, Windows::ModuleHandle sourceModule = nullptr);
// Throws Error (hr) when hr is negative.
void CheckHRESULT(long hr, Windows::ModuleHandle sourceModule = nullptr);
// Frees a module; a null module does nothing; a failure throws FreeLibraryFailed.
void FreeLibraryChecked(Windows::ModuleHandle module);

// Inside a catch block: a text for the exception in flight. A framework
// exception (CException*) gives its message, or the empty text, and is deleted.
std::string DescribeCurrentException();
