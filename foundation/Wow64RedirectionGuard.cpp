#include "foundation/Wow64RedirectionGuard.h"

#include "foundation/LazyProcAddress.h"
#include "foundation/Windows.h"

namespace {

// Loaded once per process and never freed.
HMODULE Kernel32() {
    static HMODULE module = LoadLibraryA("Kernel32.dll");
    return module;
}

bool DisableThroughKernel32(void** saved) {
    static LazyProcAddress<BOOL(WINAPI*)(PVOID*)> function(Kernel32(), "Wow64DisableWow64FsRedirection");
    return function.IsBound() && function(saved) != FALSE;
}

bool RevertThroughKernel32(void* saved) {
    static LazyProcAddress<BOOL(WINAPI*)(PVOID)> function(Kernel32(), "Wow64RevertWow64FsRedirection");
    return function.IsBound() && function(saved) != FALSE;
}

} // namespace

const Wow64RedirectionFunctions& KernelWow64RedirectionFunctions() {
    static const Wow64RedirectionFunctions functions = {&DisableThroughKernel32, &RevertThroughKernel32};
    return functions;
}

Wow64RedirectionGuard::Wow64RedirectionGuard(bool disable)
    : Wow64RedirectionGuard(disable, KernelWow64RedirectionFunctions()) {}

Wow64RedirectionGuard::Wow64RedirectionGuard(bool disable, const Wow64RedirectionFunctions& functions)
    : disable(disable), functions(functions) {
    if (disable)
        disabled = functions.disable(&savedValue);
}

Wow64RedirectionGuard::~Wow64RedirectionGuard() {
    if (disable && disabled)
        functions.revert(savedValue);
}
