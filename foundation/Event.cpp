#include "foundation/Event.h"

#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <limits>

Event::Event() : handle(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    if (!handle)
        ThrowLastError();
}

void Event::Set() {
    CheckWin32(SetEvent(handle));
}

void Event::Reset() {
    CheckWin32(ResetEvent(handle));
}

bool Event::Wait(int64_t microseconds) const {
    DWORD result = WaitForSingleObject(handle, MicrosecondsToTimeout(microseconds));
    if (result == WAIT_OBJECT_0)
        return true;
    if (result == WAIT_TIMEOUT)
        return false;
    ThrowLastError();
}

void Event::Release() noexcept {
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

uint32_t MicrosecondsToTimeout(int64_t microseconds) {
    if (microseconds == std::numeric_limits<int64_t>::max())
        return INFINITE;
    int64_t milliseconds = microseconds / 1000;
    if (milliseconds < 0)
        return 0;
    if (milliseconds >= 0xFFFFFFFFll)
        return 0xFFFFFFFEu;
    return static_cast<uint32_t>(milliseconds);
}

void SleepMilliseconds(uint32_t milliseconds) {
    Sleep(milliseconds);
}
