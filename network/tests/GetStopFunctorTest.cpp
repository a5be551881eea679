#include "network/GetStopFunctor.h"

#include "foundation/CaughtException.h"

#include <gtest/gtest.h>

namespace {

bool stopAnswer = false;
bool AnswerStop() {
    return stopAnswer;
}

TEST(GetStopFunctorTest, BaseNeverStops) {
    GetStopFunctor functor;
    EXPECT_FALSE(functor.IsStopped());
    EXPECT_FALSE(functor.ShouldStop());
    EXPECT_FALSE(functor.WantsMessagePump());
}

TEST(GetStopFunctorTest, NullPredicateNeverStopsAndSleeps) {
    GetStopAdapter adapter(nullptr);
    EXPECT_FALSE(adapter.ShouldStop());
    EXPECT_FALSE(adapter.WantsMessagePump());
    StopFunctorInterruptor interruptor(&adapter);
    EXPECT_NO_THROW(interruptor.Check());
}

TEST(GetStopFunctorTest, PredicateDecidesAndAsksForPump) {
    GetStopAdapter adapter(AnswerStop);
    EXPECT_TRUE(adapter.WantsMessagePump());
    EXPECT_FALSE(adapter.IsStopped());
    StopFunctorInterruptor interruptor(&adapter);
    stopAnswer = false;
    EXPECT_NO_THROW(interruptor.Check());
    stopAnswer = true;
    EXPECT_TRUE(adapter.ShouldStop());
    EXPECT_THROW(interruptor.Check(), StopRequest);
    stopAnswer = false;
}

TEST(GetStopFunctorTest, StopRequestCrossesAsItself) {
    // Registered at program start already; registering again changes nothing.
    EXPECT_TRUE(httpExceptionCatchersRegistered);
    CaughtExceptionPtr caught;
    try {
        throw StopRequest();
    } catch (...) {
        caught = CaptureCurrentException();
    }
    ASSERT_TRUE(caught.Get() != nullptr);
    EXPECT_NE(nullptr, dynamic_cast<CaughtExceptionOfType<StopRequest>*>(caught.Get()));
    RegisterHttpExceptionCatchers();
    EXPECT_THROW(RethrowCaughtException(std::move(caught)), StopRequest);
    EXPECT_NE(nullptr,
              dynamic_cast<const NonDumpableException*>(&static_cast<const DebuggableException&>(StopRequest())));
}

} // namespace
