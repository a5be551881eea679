#pragma once
// Exception transport: an exception caught on one thread (or inside a
// call-back) is copied into a CaughtException and thrown again elsewhere.
// Catcher functions, registered process-wide, recognise the exception in
// flight and make the copy; the newest catcher is tried first.
#include "foundation/DebuggableException.h"
#include "foundation/OwnerHolder.h"
#include "foundation/WindowsError.h"

#include <exception>

// A captured std::exception that no more specific catcher knew; its message is
// the captured what() text.
class CopiedStdException : public ExceptionPL {
public:
    explicit CopiedStdException(const char* text) : ExceptionPL(text) {}
};

// Stands for an exception that no catcher recognised.
class ExceptionCannotBeCopied : public DebuggableException {};

// A copy of a caught exception, owned by whoever captured it.
class CaughtException {
public:
    virtual ~CaughtException() {}
    // Throws the held copy.
    [[noreturn]] virtual void Rethrow() const = 0;
    // what() of the held copy.
    virtual const char* What() const noexcept = 0;
};

// Holds a copy of a T; Rethrow throws a new copy of it.
template <class T> class CaughtExceptionOfType : public CaughtException {
public:
    explicit CaughtExceptionOfType(const T& caught) : held(caught) {}
    [[noreturn]] void Rethrow() const override { throw T(held); }
    const char* What() const noexcept override { return held.what(); }
    const T& Held() const noexcept { return held; }

private:
    T held;
};

// A std::exception is held as a CopiedStdException with its what() text.
template <> class CaughtExceptionOfType<std::exception> : public CaughtException {
public:
    explicit CaughtExceptionOfType(const std::exception& caught) : held(caught.what()) {}
    [[noreturn]] void Rethrow() const override { throw CopiedStdException(held); }
    const char* What() const noexcept override { return held.what(); }
    const CopiedStdException& Held() const noexcept { return held; }

private:
    CopiedStdException held;
};

using CaughtExceptionPtr = OwnedPtr<CaughtException>;

// A catcher re-throws the exception in flight; when it knows its type it
// stores a new copy in the slot and returns, otherwise the re-thrown exception
// leaves it. Catchers must neither register catchers nor capture exceptions.
using ExceptionCatcher = void (*)(CaughtException*& slot);

// The catcher for T and every class derived from it.
template <class T> void CatchExceptionOfType(CaughtException*& slot) {
    try {
        throw;
    } catch (const T& caught) {
        slot = new CaughtExceptionOfType<T>(caught);
    }
}

// Recognises std::exception (kept as a CopiedStdException with its what()).
void CatchStdException(CaughtException*& slot);
// Recognises Windows::Error (kept with its code and source module).
void CatchWindowsError(CaughtException*& slot);

// Appends the catcher unless it is registered already.
void RegisterExceptionCatcher(ExceptionCatcher catcher);
// Registers CatchStdException, then CatchWindowsError. The catcher list does
// this itself when it is built, so these two are always the oldest catchers
// whatever order the static initialisers run in.
void RegisterDefaultExceptionCatchers();

// Inside a catch block: a copy of the exception in flight made by the newest
// catcher that recognises it, or a CaughtExceptionOfType<ExceptionCannotBeCopied>
// when none does. Throws std::bad_alloc when even that cannot be made.
CaughtExceptionPtr CaptureCurrentException();
// Throws the copy again (deleting it as the exception leaves); an empty
// pointer does nothing.
void RethrowCaughtException(CaughtExceptionPtr caught);

// Keeps at most one captured exception.
class CaughtExceptionHolder {
public:
    CaughtExceptionHolder() noexcept {}
    CaughtExceptionHolder(const CaughtExceptionHolder&) = delete;
    CaughtExceptionHolder& operator=(const CaughtExceptionHolder&) = delete;

    // Inside a catch block: replaces any previous copy with a copy of the
    // exception in flight and marks the holder captured. Never throws; when
    // no copy can be made the holder is captured without a copy.
    void CaptureCurrent() noexcept;
    // When captured, throws the held copy (ExceptionCannotBeCopied when there
    // is none) and keeps it; otherwise returns.
    void RethrowIfCaptured() const;
    void Clear() noexcept;

    bool IsCaptured() const noexcept { return captured; }
    // The held copy; null when nothing or no copy was captured.
    const CaughtException* Copy() const noexcept { return copy.Get(); }

private:
    bool captured = false;
    CaughtExceptionPtr copy;
};
