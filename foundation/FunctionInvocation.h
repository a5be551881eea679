#pragma once
// FunctionInvocation: a thread body that calls a stored function with stored
// arguments and keeps, instead of letting it end the process, any exception
// the function throws, for the joining thread to throw again.
#include "foundation/Callable.h"
#include "foundation/CaughtException.h"

template <class Function> class FunctionInvocation;

template <> class FunctionInvocation<void (*)(bool)> : public ThreadBody {
public:
    FunctionInvocation(void (*function)(bool), bool flag) : function(function), flag(flag) {}

    // Calls function (flag); clears the failure on success and captures the
    // exception on failure.
    void operator()() override {
        try {
            function(flag);
            failure.Clear();
        } catch (...) {
            failure.CaptureCurrent();
        }
    }

    // Read after the thread has been joined.
    const CaughtExceptionHolder& Failure() const noexcept { return failure; }

private:
    void (*function)(bool);
    bool flag;
    CaughtExceptionHolder failure;
};
