#include "foundation/CaughtException.h"

#include "foundation/Mutex.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The registered catchers in registration order, with the lock that
// registration and the whole of a capture hold.
class ExceptionCatcherList {
public:
    ExceptionCatcherList() {
        catchers.push_back(&CatchStdException);
        catchers.push_back(&CatchWindowsError);
    }
    void Register(ExceptionCatcher catcher) {
        ScopedLock lock = AcquireLock(guard);
        if (std::find(catchers.begin(), catchers.end(), catcher) == catchers.end())
            catchers.push_back(catcher);
    }
    // Inside a catch block.
    CaughtException* Capture() {
        ScopedLock lock = AcquireLock(guard);
        for (auto catcher = catchers.rbegin(); catcher != catchers.rend(); ++catcher) {
            CaughtException* slot = nullptr;
            try {
                (*catcher)(slot);
            } catch (...) {
                delete slot;
                continue;
            }
            if (slot)
                return slot;
        }
        return nullptr;
    }

private:
    Mutex guard;
    std::vector<ExceptionCatcher> catchers;
};

// Built on first use and never destroyed, so that threads still running while
// the runtime destroys static objects at exit can capture safely.
ExceptionCatcherList& TheCatchers() {
    alignas(ExceptionCatcherList) static unsigned char storage[sizeof(ExceptionCatcherList)];
    static ExceptionCatcherList* list = new (storage) ExceptionCatcherList;
    return *list;
}

// Registers the defaults during static initialisation, before any thread runs.
const bool defaultCatchersRegistered = (RegisterDefaultExceptionCatchers(), true);

} // namespace

void CatchStdException(CaughtException*& slot) {
    CatchExceptionOfType<std::exception>(slot);
}

void CatchWindowsError(CaughtException*& slot) {
    CatchExceptionOfType<Windows::Error>(slot);
}

void RegisterExceptionCatcher(ExceptionCatcher catcher) {
    TheCatchers().Register(catcher);
}

void RegisterDefaultExceptionCatchers() {
    RegisterExceptionCatcher(&CatchStdException);
    RegisterExceptionCatcher(&CatchWindowsError);
}

CaughtExceptionPtr CaptureCurrentException() {
    if (CaughtException* copy = TheCatchers().Capture())
        return CaughtExceptionPtr(copy);
    return CaughtExceptionPtr(new CaughtExceptionOfType<ExceptionCannotBeCopied>(ExceptionCannotBeCopied()));
}

void RethrowCaughtException(CaughtExceptionPtr caught) {
    if (caught)
        caught->Rethrow();
}

void CaughtExceptionHolder::CaptureCurrent() noexcept {
    copy.Reset();
    captured = true;
    try {
        copy = CaptureCurrentException();
    } catch (...) {
    }
}

void CaughtExceptionHolder::RethrowIfCaptured() const {
    if (!captured)
        return;
    if (copy)
        copy->Rethrow();
    throw ExceptionCannotBeCopied();
}

void CaughtExceptionHolder::Clear() noexcept {
    captured = false;
    copy.Reset();
}
