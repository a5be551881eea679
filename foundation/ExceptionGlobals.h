#pragma once
// The C++ run-time keeps each thread's exception state in thread-local
// storage that it allocates at the thread's first throw. When that first throw
// is a std::bad_alloc of an exhausted heap, the allocation fails too and the
// run-time aborts the process without a word. Making the state exist before a
// thread does any work keeps every std::bad_alloc an exception that its
// handler reports.
//
// A first throw on an exhausted heap needs more than that: its exception
// object comes from the run-time's emergency pool, whose lock allocates its
// own state the first time it is taken, and the unwinder allocates what it
// sets up once for the process. Both are made while the heap has room.
//
// Linking this module registers a call-back that the platform runs for the
// program's first thread (which readies the emergency pool) and for every
// thread that starts later, whoever starts it, and a static constructor that
// prepares the first thread once the unwinding tables are registered; the
// program's entry point and StartThread also call PrepareThreadExceptionState,
// which keeps the module linked into every program that has threads or an
// entry point of the system's.

// Makes the calling thread's exception state exist now, and with it what a
// first throw allocates (one exception is thrown and caught). Call it only
// once the program's entry point runs. Allocation failure here is not
// reported: the thread is then no worse off than without the call.
void PrepareThreadExceptionState() noexcept;
