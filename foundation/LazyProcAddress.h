#pragma once
// LazyProcAddress: one function of a module, looked up by name.
#include "foundation/WindowsError.h"

// GetProcAddress, or null for a null module or a name the module does not
// export.
void* GetProcAddressIfModule(Windows::ModuleHandle module, const char* name);

// Function is a function pointer type with the export's calling convention.
// Unbound (null) until bound, and when the module is null or the name is not
// exported; calling an unbound one is the caller's fault.
template <typename Function> class LazyProcAddress {
public:
    LazyProcAddress() = default;
    LazyProcAddress(Windows::ModuleHandle module, const char* name) { Bind(module, name); }
    void Bind(Windows::ModuleHandle module, const char* name) {
        address = reinterpret_cast<Function>(GetProcAddressIfModule(module, name));
    }
    bool IsBound() const { return address != nullptr; }
    template <typename... Arguments> auto operator()(Arguments... arguments) const { return address(arguments...); }

private:
    Function address = nullptr;
};
