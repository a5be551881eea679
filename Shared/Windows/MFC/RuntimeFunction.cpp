#include "Shared/Windows/MFC/RuntimeFunction.h"

#include "foundation/Windows.h"

Windows::ModuleHandle RuntimeLibrary::Module() {
    if (!loaded) {
        module = LoadLibraryA(fileName);
        loaded = true;
    }
    return module;
}
