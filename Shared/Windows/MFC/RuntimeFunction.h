#pragma once
// RuntimeFunction: one function of a library bound by name on its first call.
// The library is loaded once with LoadLibraryA and never freed; the module
// and the address are remembered, also when null, so a missing library or
// function throws NoSuchProcAddress on the first and on every later call.
#include "foundation/RuntimeBinding.h"

class RuntimeLibrary {
public:
    explicit RuntimeLibrary(const char* fileName) : fileName(fileName) {}
    // The module, loaded on first use; null when it cannot be loaded.
    Windows::ModuleHandle Module();

private:
    const char* fileName;
    bool loaded = false;
    Windows::ModuleHandle module = nullptr;
};

template <typename Function> class RuntimeFunction {
public:
    RuntimeFunction(RuntimeLibrary& library, const char* name) : library(library), name(name) {}

    // The bound address; throws NoSuchProcAddress when it is missing.
    Function Get() {
        if (!looked) {
            address = reinterpret_cast<Function>(GetProcAddressOrNull(library.Module(), name));
            looked = true;
        }
        if (!address)
            throw NoSuchProcAddress();
        return address;
    }
    template <typename... Arguments> auto operator()(Arguments... arguments) { return Get()(arguments...); }

private:
    RuntimeLibrary& library;
    const char* name;
    bool looked = false;
    Function address = nullptr;
};
