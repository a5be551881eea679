#pragma once
// Threads: the one thread-start routine of the platform library and the
// holder that joins a thread when it goes.
#include "foundation/Callable.h"
#include "foundation/DebuggableException.h"
#include "foundation/OwnerHolder.h"

#include <cstdint>

namespace WindowsPlatform {
// A thread could not be started; carries the C library's errno of the start.
class ThreadError : public DebuggableException {
public:
    explicit ThreadError(int32_t error) : error(error) {}
    int32_t Errno() const { return error; }

private:
    int32_t error;
};
} // namespace WindowsPlatform

// Waits without a time limit for the thread to end and closes its handle; a
// null handle does nothing. A failed wait or close throws Windows::Error.
void JoinThread(void* thread);

struct ThreadJoiner {
    using Value = void*;
    static Value Null() { return nullptr; }
    static void Free(Value thread) { JoinThread(thread); }
};
// Owner of a running thread: destruction, Reset and Assign join the thread
// held before (Assign takes the new thread first).
using ThreadHandle = OwnerHolder<ThreadJoiner>;

// Starts a thread running body() at once and returns its handle, which the
// caller must join. The body must outlive the thread. When the body returns,
// the thread runs the registered thread-exit call-backs; an exception that
// leaves the body ends the process through std::terminate without running
// them, so bodies that must report a failure catch it themselves and hand it
// over as a CaughtException. Throws WindowsPlatform::ThreadError.
void* StartThread(ThreadBody& body);
// StartThread, with the thread held by the returned holder.
ThreadHandle StartThreadHolder(ThreadBody& body);
// Joins the thread now.
void JoinThreadHandle(ThreadHandle thread);
