#include "foundation/ExceptionGlobals.h"

#include "foundation/Windows.h"

#include <atomic>
#include <cxxabi.h>

namespace {

// Set once a thread of the program's own code has run the whole preparation:
// by then the program's unwinding tables are registered, which happens only
// after the platform has run the call-back for the first thread.
std::atomic<bool> throwingWorks(false);

struct PreparationProbe {};

void AllocateExceptionGlobals() noexcept {
    // The run-time declares the query free of side effects; the volatile
    // store keeps the compiler from dropping the call that allocates.
    void* volatile state = abi::__cxa_get_globals();
    (void)state;
}

// One throw and catch leaves behind all that the throw path allocates for a
// thread, the threads library's own state of the thread among it.
void ThrowOnce() noexcept {
    try {
        throw PreparationProbe();
    } catch (...) {
    }
}

void NTAPI PrepareOnThreadStart(PVOID, DWORD reason, PVOID) {
    if (reason != DLL_PROCESS_ATTACH && reason != DLL_THREAD_ATTACH)
        return;
    AllocateExceptionGlobals();
    if (throwingWorks.load())
        ThrowOnce();
}

} // namespace

void PrepareThreadExceptionState() noexcept {
    AllocateExceptionGlobals();
    ThrowOnce();
    throwingWorks.store(true);
}

// The program's thread-local storage directory runs every call-back between
// these section markers for each thread that attaches.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK korvanePrepareExceptionState =
    PrepareOnThreadStart;
