#include "foundation/CaughtException.h"

#include "foundation/SegmentedArray.h"
#include "foundation/ThreadHandle.h"
#include "foundation/Windows.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Throws on a worker thread, captures there, and hands the copy back.
CaughtExceptionPtr CaptureOnAnotherThread(const std::function<void()>& thrower) {
    CaughtExceptionPtr caught;
    LambdaBody body([&] {
        try {
            thrower();
        } catch (...) {
            caught = CaptureCurrentException();
        }
    });
    JoinThreadHandle(StartThreadHolder(body));
    return caught;
}

struct CustomFailure : std::runtime_error {
    explicit CustomFailure(int detail) : std::runtime_error("custom"), detail(detail) {}
    int detail;
};

int ignoringCatcherCalls = 0;
void IgnoringCatcher(CaughtException*&) {
    ++ignoringCatcherCalls;
    throw;
}

void FailingCatcher(CaughtException*&) {
    throw std::bad_alloc();
}

// Registered by a static initialiser that runs before every ordinary one, the
// exception transport's own included: the default catchers must still be the
// oldest, so that this more specific catcher is tried before them.
struct EarlyFailure : std::runtime_error {
    EarlyFailure() : std::runtime_error("early") {}
};
struct EarlyRegistration {
    EarlyRegistration() { RegisterExceptionCatcher(&CatchExceptionOfType<EarlyFailure>); }
    bool done = true;
};
EarlyRegistration earlyCatcher __attribute__((init_priority(200)));

} // namespace

TEST(CaughtException, CatchersRegisteredDuringStaticInitialisationComeAfterTheDefaults) {
    ASSERT_TRUE(earlyCatcher.done);
    CaughtExceptionPtr caught = CaptureOnAnotherThread([] { throw EarlyFailure(); });
    EXPECT_THROW(RethrowCaughtException(std::move(caught)), EarlyFailure);
}

TEST(CaughtException, WindowsErrorKeepsItsCodeAndModule) {
    HMODULE module = GetModuleHandleA("kernel32.dll");
    CaughtExceptionPtr caught = CaptureOnAnotherThread([&] { throw Windows::Error(ERROR_ACCESS_DENIED, module); });
    ASSERT_TRUE(caught);
    try {
        RethrowCaughtException(std::move(caught));
        FAIL() << "nothing thrown";
    } catch (const Windows::Error& error) {
        EXPECT_EQ(static_cast<uint32_t>(ERROR_ACCESS_DENIED), error.Code());
        EXPECT_EQ(module, error.SourceModule());
        EXPECT_EQ(0u, std::string(error.what()).find("Windows Error: "));
    }
}

TEST(CaughtException, OtherExceptionsArriveAsCopiesOfTheirText) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        const char* expectedWhat;
    };
    const Case cases[] = {
        {"runtime_error", [] { throw std::runtime_error("disk on fire"); }, "disk on fire"},
        {"member-less failure", [] { throw SegmentedArrayFull(); }, "class SegmentedArrayFull"},
        {"message exception", [] { throw ExceptionPL("with a message"); }, "with a message"},
    };
    for (const Case& c : cases) {
        CaughtExceptionPtr caught = CaptureOnAnotherThread(c.thrower);
        ASSERT_TRUE(caught) << c.name;
        EXPECT_STREQ(c.expectedWhat, caught->What()) << c.name;
        try {
            RethrowCaughtException(std::move(caught));
            ADD_FAILURE() << c.name << ": nothing thrown";
        } catch (const CopiedStdException& copy) {
            EXPECT_STREQ(c.expectedWhat, copy.what()) << c.name;
        }
    }
}

TEST(CaughtException, AnUnknownExceptionCannotBeCopied) {
    CaughtExceptionPtr caught = CaptureOnAnotherThread([] { throw 42; });
    ASSERT_TRUE(caught);
    EXPECT_STREQ("class ExceptionCannotBeCopied", caught->What());
    EXPECT_THROW(RethrowCaughtException(std::move(caught)), ExceptionCannotBeCopied);
}

TEST(CaughtException, RethrowingNothingDoesNothing) {
    EXPECT_NO_THROW(RethrowCaughtException(CaughtExceptionPtr()));
}

TEST(CaughtException, ANewerCatcherForADerivedClassWins) {
    RegisterExceptionCatcher(&CatchExceptionOfType<CustomFailure>);
    CaughtExceptionPtr caught = CaptureOnAnotherThread([] { throw CustomFailure(17); });
    try {
        RethrowCaughtException(std::move(caught));
        FAIL() << "nothing thrown";
    } catch (const CustomFailure& failure) {
        EXPECT_EQ(17, failure.detail);
    }
}

TEST(CaughtException, ACatcherIsRegisteredOnce) {
    RegisterExceptionCatcher(&IgnoringCatcher);
    RegisterExceptionCatcher(&IgnoringCatcher);
    RegisterDefaultExceptionCatchers();
    ignoringCatcherCalls = 0;
    CaughtExceptionPtr caught = CaptureOnAnotherThread([] { throw std::logic_error("once"); });
    EXPECT_EQ(1, ignoringCatcherCalls);
    EXPECT_STREQ("once", caught->What());
}

TEST(CaughtException, ACatcherThatFailsIsPassedOver) {
    RegisterExceptionCatcher(&FailingCatcher);
    CaughtExceptionPtr caught = CaptureOnAnotherThread([] { throw Windows::Error(ERROR_FILE_NOT_FOUND); });
    EXPECT_THROW(RethrowCaughtException(std::move(caught)), Windows::Error);
}

TEST(CaughtExceptionHolder, KeepsTheCaptureUntilCleared) {
    CaughtExceptionHolder holder;
    EXPECT_NO_THROW(holder.RethrowIfCaptured());
    LambdaBody body([&] {
        try {
            throw Windows::Error(ERROR_INVALID_HANDLE);
        } catch (...) {
            holder.CaptureCurrent();
        }
    });
    JoinThreadHandle(StartThreadHolder(body));
    ASSERT_TRUE(holder.IsCaptured());
    for (int i = 0; i < 2; ++i) {
        try {
            holder.RethrowIfCaptured();
            FAIL() << "nothing thrown";
        } catch (const Windows::Error& error) {
            EXPECT_EQ(static_cast<uint32_t>(ERROR_INVALID_HANDLE), error.Code());
        }
    }
    try {
        throw std::runtime_error("replacement");
    } catch (...) {
        holder.CaptureCurrent();
    }
    EXPECT_STREQ("replacement", holder.Copy()->What());
    holder.Clear();
    EXPECT_FALSE(holder.IsCaptured());
    EXPECT_EQ(nullptr, holder.Copy());
    EXPECT_NO_THROW(holder.RethrowIfCaptured());
}
