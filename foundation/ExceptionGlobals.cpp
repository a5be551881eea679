#include "foundation/ExceptionGlobals.h"

#include "foundation/Windows.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>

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
// thread, the threads library's own state of the thread among it, and, on the
// first, what the unwinder sets up once for the process.
void ThrowOnce() noexcept {
    try {
        throw PreparationProbe();
    } catch (...) {
    }
}

// The emergency pool. When malloc refuses an exception object, the run-time
// takes it from a pool that it set aside at start, under a lock of the
// threads library. That lock allocates its own state from the heap the first
// time it is taken, which is the first throw on an exhausted heap: the lock
// then fails, the run-time throws its lock error, whose object again comes
// from the pool behind the same lock, and so on until the stack overflows.
// Taking the lock once while the heap still has room makes its state exist.
//
// Only a refused malloc leads to the pool, so the request is one that malloc
// always refuses and that no block of the pool fits; the run-time then calls
// terminate, whose handler here returns to the preparation instead, after the
// run-time has released the lock.
void* poolProbeReturn[5];
std::atomic<DWORD> poolProbeThread(0);
std::terminate_handler terminateBeforeProbe = nullptr;
constexpr size_t poolProbeSize = size_t(0xF0000000u);

[[noreturn]] void ReturnFromPoolProbe() {
    if (poolProbeThread.load() == GetCurrentThreadId())
        __builtin_longjmp(poolProbeReturn, 1);
    // Another thread ended the program meanwhile: its end stays its own.
    if (terminateBeforeProbe)
        terminateBeforeProbe();
    std::abort();
}

void PrepareEmergencyPool() noexcept {
    poolProbeThread.store(GetCurrentThreadId());
    terminateBeforeProbe = std::set_terminate(&ReturnFromPoolProbe);
    if (__builtin_setjmp(poolProbeReturn) == 0) {
        // A run-time that hands out so large an object gets it back.
        if (void* object = abi::__cxa_allocate_exception(poolProbeSize))
            abi::__cxa_free_exception(object);
    }
    std::set_terminate(terminateBeforeProbe);
    poolProbeThread.store(0);
}

void NTAPI PrepareOnThreadStart(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        PrepareEmergencyPool();
    if (reason != DLL_PROCESS_ATTACH && reason != DLL_THREAD_ATTACH)
        return;
    AllocateExceptionGlobals();
    if (throwingWorks.load())
        ThrowOnce();
}

// The first thread's preparation, among the program's static constructors:
// the unwinding tables are registered before them, and a program whose entry
// point is not the platform's (a test program's, for one) is covered too.
struct FirstThreadPreparation {
    FirstThreadPreparation() { PrepareThreadExceptionState(); }
} firstThreadPreparation;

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
