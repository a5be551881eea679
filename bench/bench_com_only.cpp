// bench_com_only: a program that starts COM apartment-threaded and stops it,
// and nothing else; bench_startup times eval's whole process against it.
#include "foundation/Windows.h"

#include <objbase.h>

int main() {
    HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(started))
        CoUninitialize();
    return 0;
}
