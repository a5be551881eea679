#pragma once
// Cancellation of long-running network work: the stop functors that the work
// polls, the interruptors that turn a stop into a StopRequest, and that
// exception with the catcher that carries it across threads.
#include "foundation/DebuggableException.h"

// Thrown when a request is cancelled; never written as a crash dump.
class StopRequest : public DebuggableException, public NonDumpableException {};

// Polled by long-running network work.
class GetStopFunctor {
public:
    virtual bool IsStopped() { return false; }
    virtual bool ShouldStop() { return IsStopped(); }
    // True when a waiting caller should dispatch the thread's window messages
    // rather than only sleep.
    virtual bool WantsMessagePump() { return false; }
    virtual ~GetStopFunctor() {}
};

// A plain stop predicate, possibly null, as a stop functor. A null predicate
// never stops and asks for no message pump.
class GetStopAdapter : public GetStopFunctor {
public:
    using Predicate = bool (*)();
    explicit GetStopAdapter(Predicate predicate) : predicate(predicate) {}
    bool ShouldStop() override { return predicate ? predicate() : false; }
    bool WantsMessagePump() override { return predicate != nullptr; }

private:
    Predicate predicate;
};

class Interruptor {
public:
    virtual ~Interruptor() {}
    virtual void Check() {}
};

// Check throws StopRequest when the functor (not owned, may be null) asks to
// stop.
class StopFunctorInterruptor : public Interruptor {
public:
    explicit StopFunctorInterruptor(GetStopFunctor* functor) : functor(functor) {}
    void Check() override;

private:
    GetStopFunctor* functor;
};

class CaughtException;
// The catcher that recognises a StopRequest and keeps a copy of it.
void CatchStopRequest(CaughtException*& slot);
// Registers CatchStdException (already present) and CatchStopRequest, once per
// process. Run at program start by the initialiser below, which every
// translation unit including this header carries, so the registration cannot
// be dropped by the linker.
void RegisterHttpExceptionCatchers();
inline const bool httpExceptionCatchersRegistered = (RegisterHttpExceptionCatchers(), true);
