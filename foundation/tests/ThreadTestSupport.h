#pragma once
// Helpers for tests that run code on other threads.
#include "foundation/Callable.h"

#include <cstdint>
#include <functional>
#include <utility>

// Long enough never to run out on a working system; a wait that times out
// means the awaited thing did not happen.
constexpr int64_t TestTimeout = 30 * 1000 * 1000;

// A thread body that runs a function.
class LambdaBody : public ThreadBody {
public:
    explicit LambdaBody(std::function<void()> body) : body(std::move(body)) {}
    void operator()() override { body(); }

private:
    std::function<void()> body;
};

struct _RTL_CRITICAL_SECTION;
// Whether a thread other than the caller can enter the section at this moment
// (it leaves again at once).
bool OtherThreadCanEnter(_RTL_CRITICAL_SECTION* section);
