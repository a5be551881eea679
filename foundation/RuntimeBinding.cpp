#include "foundation/RuntimeBinding.h"

#include "foundation/LazyProcAddress.h"
#include "foundation/Windows.h"

namespace {

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
using ConvertSidFunction = BOOL(WINAPI*)(PSID, LPSTR*);

// Kernel32 stays loaded by the process itself, so the address outlives the
// holder that looked it up.
IsWow64ProcessFunction FindIsWow64Process() {
    try {
        LibraryHolder kernel32 = LoadLibraryChecked("Kernel32.dll");
        return reinterpret_cast<IsWow64ProcessFunction>(GetProcAddressOrNull(kernel32.Get(), "IsWow64Process"));
    } catch (...) {
        return nullptr;
    }
}

bool AskIsWow64() {
    static const IsWow64ProcessFunction function = FindIsWow64Process();
    if (!function)
        return false;
    BOOL answer = FALSE;
    if (!function(GetCurrentProcess(), &answer))
        return false;
    return answer != FALSE;
}

ConvertSidFunction BindConvertSid() {
    HMODULE advapi32 = LoadLibraryA("Advapi32.dll");
    if (!advapi32)
        return nullptr;
    return reinterpret_cast<ConvertSidFunction>(GetProcAddressOrNull(advapi32, "ConvertSidToStringSidA"));
}

} // namespace

void* GetProcAddressOrNull(Windows::ModuleHandle module, const char* name) {
    if (!module)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

LibraryHolder LoadLibraryChecked(const char* fileName) {
    HMODULE module = LoadLibraryA(fileName);
    if (!module)
        ThrowLastError();
    return LibraryHolder(module);
}

bool IsWow64() {
    static const bool answer = AskIsWow64();
    return answer;
}

std::string SidToString(void* sid) {
    static const ConvertSidFunction convert = BindConvertSid();
    if (!convert)
        throw NoSuchProcAddress();
    char* text = nullptr;
    if (!convert(sid, &text))
        ThrowLastError();
    std::string result;
    try {
        result = text ? text : "";
    } catch (...) {
        LocalFree(text);
        throw;
    }
    LocalFree(text);
    return result;
}

Windows::ModuleHandle WmiUtilsModule() {
    static const HMODULE module = LoadLibraryA("wmiutils.dll");
    return module;
}
