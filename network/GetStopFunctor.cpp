#include "network/GetStopFunctor.h"

#include "foundation/CaughtException.h"

#include <mutex>

void StopFunctorInterruptor::Check() {
    if (functor && functor->ShouldStop())
        throw StopRequest();
}

void CatchStopRequest(CaughtException*& slot) {
    CatchExceptionOfType<StopRequest>(slot);
}

void RegisterHttpExceptionCatchers() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterExceptionCatcher(CatchStdException);
        RegisterExceptionCatcher(CatchStopRequest);
    });
}
