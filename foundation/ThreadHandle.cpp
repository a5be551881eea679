#include "foundation/ThreadHandle.h"

#include "foundation/ExceptionGlobals.h"
#include "foundation/ThreadExitCallbacks.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <cerrno>
#include <exception>
#include <process.h>

namespace {

// The boundary with the system's frames: nothing unwinds past it. An
// exception that leaves the body (or a thread-exit call-back) ends the process
// here, while it is still the handled exception, so that the terminate handler
// can report it; the call-backs do not run after a failed body.
unsigned __stdcall ThreadEntry(void* argument) {
    PrepareThreadExceptionState();
    try {
        (*static_cast<ThreadBody*>(argument))();
        RunThreadExitCallbacks();
    } catch (...) {
        std::terminate();
    }
    return 0;
}

} // namespace

void* StartThread(ThreadBody& body) {
    uintptr_t thread = _beginthreadex(nullptr, 0, ThreadEntry, &body, 0, nullptr);
    if (thread == 0)
        throw WindowsPlatform::ThreadError(errno);
    return reinterpret_cast<void*>(thread);
}

ThreadHandle StartThreadHolder(ThreadBody& body) {
    return ThreadHandle(StartThread(body));
}

void JoinThread(void* thread) {
    if (!thread)
        return;
    if (WaitForSingleObject(thread, INFINITE) == WAIT_FAILED)
        ThrowLastError();
    CheckWin32(CloseHandle(thread));
}

void JoinThreadHandle(ThreadHandle thread) {
    thread.Reset();
}
