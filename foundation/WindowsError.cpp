#include "foundation/WindowsError.h"

#include "foundation/Windows.h"
#include "framework/base/CException.h"

#include <comdef.h>
#include <cstdio>

namespace {

std::string HexCode(uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(code));
    return text;
}

bool IsTrimmed(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

// Owner of a buffer that FormatMessageA allocated.
class LocalBuffer {
public:
    LocalBuffer() = default;
    LocalBuffer(const LocalBuffer&) = delete;
    LocalBuffer& operator=(const LocalBuffer&) = delete;
    ~LocalBuffer() {
        if (!text)
            return;
        try {
            if (LocalFree(text) != nullptr)
                throw LocalFreeFailed();
        } catch (const LocalFreeFailed&) {
        }
    }
    char* text = nullptr;
};

std::string AnsiOf(const _bstr_t& text) {
    const wchar_t* wide = static_cast<const wchar_t*>(text);
    if (!wide || !*wide)
        return std::string();
    int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string result(size - 1, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, &result[0], size, nullptr, nullptr);
    return result;
}

} // namespace

std::string FormatWindowsErrorText(uint32_t code, Windows::ModuleHandle sourceModule, unsigned maximumLineWidth) {
    DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM |
                  (maximumLineWidth & FORMAT_MESSAGE_MAX_WIDTH_MASK);
    if (sourceModule)
        flags |= FORMAT_MESSAGE_FROM_HMODULE;
    LocalBuffer buffer;
    DWORD length = FormatMessageA(flags, sourceModule, code, 0, reinterpret_cast<char*>(&buffer.text), 0, nullptr);
    if (length == 0 || !buffer.text)
        return "unknown error 0x" + HexCode(code);
    const unsigned char* begin = reinterpret_cast<unsigned char*>(buffer.text);
    const unsigned char* end = begin + length;
    while (begin < end && *begin < 128 && IsTrimmed(*begin))
        ++begin;
    while (end > begin && end[-1] < 128 && IsTrimmed(end[-1]))
        --end;
    return std::string(reinterpret_cast<const char*>(begin), end - begin);
}

std::string WindowsErrorMessage(uint32_t code) {
    return "Windows Error: " + std::to_string(code) + ": " + FormatWindowsErrorText(code);
}

const char* Windows::Error::what() const noexcept {
    if (cachedText.empty()) {
        try {
            cachedText = "Windows Error: " + FormatWindowsErrorText(code, sourceModule);
        } catch (...) {
            try {
                cachedText = "Windows Error: unknown error 0x" + HexCode(code);
            } catch (...) {
                return "Windows Error";
            }
        }
    }
    return cachedText.c_str();
}

void Windows::ThrowWindowsError(const Error& error) {
    throw error;
}

void CheckWin32(int result, Windows::ModuleHandle sourceModule) {
    if (result == 0)
        ThrowLastError(sourceModule);
}

void CheckWin32AllowingZero(int result, Windows::ModuleHandle sourceModule) {
    if (result != 0)
        return;
    DWORD code = GetLastError();
    if (code != 0)
        Windows::ThrowWindowsError(Windows::Error(code, sourceModule));
}

void ThrowLastError(Windows::ModuleHandle sourceModule) {
    Windows::ThrowWindowsError(Windows::Error(GetLastError(), sourceModule));
}

void ThrowWindowsErrorCode(uint32_t code, Windows::ModuleHandle sourceModule) {
    if (code != 0)
        Windows::ThrowWindowsError(Windows::Error(code, sourceModule));
}

void CheckHRESULT(long hr, Windows::ModuleHandle sourceModule) {
    if (hr < 0)
        Windows::ThrowWindowsError(Windows::Error(static_cast<uint32_t>(hr), sourceModule));
}

void FreeLibraryChecked(Windows::ModuleHandle module) {
    if (module && !FreeLibrary(module))
        throw FreeLibraryFailed();
}

std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (CException* e) {
        char text[256];
        std::string message = e->GetErrorMessage(text, sizeof text) ? text : "";
        e->Delete();
        return message;
    } catch (const _com_error& e) {
        std::string text = "COM Error: ";
        IErrorInfo* info = e.ErrorInfo();
        if (info) {
            info->Release();
            text += AnsiOf(e.Description());
            text += " (";
            text += AnsiOf(e.Source());
            text += ")";
        } else {
            text += e.ErrorMessage();
        }
        return text;
    } catch (...) {
        return "No diagnostic message available";
    }
}
