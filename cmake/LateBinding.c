/* The resolver behind the late-bound imports of cmake/LateBinding.cmake: the
 * first call of an imported function loads its DLL (once) and the function,
 * stores the function's address where the program's calls look for it and
 * returns it. A DLL or function that cannot be had ends the process with a
 * line on standard error that names it. The caller's last error survives the
 * binding. */
#include "foundation/Windows.h"

static void Fail(const char* dll, const char* name) {
    char line[256];
    DWORD length = (DWORD)wsprintfA(line, "cannot bind %s from %s (error %lu)\r\n", name, dll, GetLastError());
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, length, &written, NULL);
    ExitProcess(0xC06D007Eu);
}

void* __cdecl KveBindLate(const char* dll, HMODULE* module, const char* name, void** slot) {
    DWORD lastError = GetLastError();
    HMODULE loaded = (HMODULE)InterlockedCompareExchangePointer((void**)module, NULL, NULL);
    if (!loaded) {
        loaded = LoadLibraryA(dll);
        if (!loaded)
            Fail(dll, name);
        HMODULE earlier = (HMODULE)InterlockedCompareExchangePointer((void**)module, loaded, NULL);
        if (earlier) {
            FreeLibrary(loaded);
            loaded = earlier;
        }
    }
    void* function = (void*)GetProcAddress(loaded, name);
    if (!function)
        Fail(dll, name);
    InterlockedExchangePointer(slot, function);
    SetLastError(lastError);
    return function;
}
