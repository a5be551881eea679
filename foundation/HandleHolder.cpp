#include "foundation/HandleHolder.h"

#include "foundation/Windows.h"

void CloseHandleNoThrow(void* handle) noexcept {
    try {
        if (!CloseHandle(handle))
            ThrowLastError();
    } catch (...) {
    }
}

void HandleHolder::Adopt(void* newHandle) noexcept {
    if (!newHandle)
        newHandle = Empty();
    if (newHandle == handle)
        return;
    if (handle != Empty())
        CloseHandleNoThrow(handle);
    handle = newHandle;
}

void LibraryHolder::Free() noexcept {
    try {
        FreeLibraryChecked(Release());
    } catch (...) {
    }
}

void FreeGlobalMemory(void* memory) {
    if (memory && GlobalFree(memory) != nullptr)
        ThrowLastError();
}

void SetEventChecked(void* event) {
    CheckWin32(SetEvent(event));
}

void ResetEventChecked(void* event) {
    CheckWin32(ResetEvent(event));
}

uint32_t WaitChecked(void* handle, uint32_t milliseconds) {
    DWORD result = WaitForSingleObject(handle, milliseconds);
    if (result == WAIT_FAILED)
        ThrowLastError();
    return result;
}

HandleHolder CreateEventChecked(_SECURITY_ATTRIBUTES* security, bool manualReset, bool initiallySignalled,
                                const char* name) {
    HANDLE event = CreateEventA(security, manualReset, initiallySignalled, name);
    if (!event)
        ThrowLastError();
    return HandleHolder(event);
}
