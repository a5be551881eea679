#include "foundation/LazyProcAddress.h"

#include "foundation/Windows.h"

void* GetProcAddressIfModule(Windows::ModuleHandle module, const char* name) {
    if (!module)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}
