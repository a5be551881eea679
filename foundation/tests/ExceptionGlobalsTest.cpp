#include "foundation/ExceptionGlobals.h"

#include "foundation/ThreadHandle.h"
#include "foundation/Windows.h"
#include "foundation/tests/ChildTestRun.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Takes every block that the heap still gives, largest first and down to the
// smallest that can hold a pointer, as a program that ran out of memory finds
// it: no fragment is left over by chance, whatever the program's own layout
// made of the heap. The blocks are chained through their own first bytes, so
// holding them takes nothing more. Destruction gives them all back.
class ExhaustedHeap {
public:
    ExhaustedHeap() {
        for (size_t size = size_t(64) << 20; size >= sizeof(void*); size /= 2)
            while (void* block = std::malloc(size)) {
                *static_cast<void**>(block) = chain;
                chain = block;
                taken += size;
            }
    }
    ExhaustedHeap(const ExhaustedHeap&) = delete;
    ExhaustedHeap& operator=(const ExhaustedHeap&) = delete;
    ~ExhaustedHeap() {
        while (chain) {
            void* next = *static_cast<void**>(chain);
            std::free(chain);
            chain = next;
        }
    }

    size_t Taken() const { return taken; }

private:
    void* chain = nullptr;
    size_t taken = 0;
};

// The first throw of the calling thread happens with the heap exhausted.
bool FirstThrowOnAFullHeapIsCaught() {
    bool caught = false;
    ExhaustedHeap full;
    EXPECT_GT(full.Taken(), size_t(256) << 20);
    try {
        std::vector<char> more(4096);
        more[0] = 1;
    } catch (const std::bad_alloc&) {
        caught = true;
    }
    return caught;
}

// Heap exhaustion ends the process when it fails, so it runs in a child.
TEST(ThreadExceptionState, AFirstBadAllocOnAnyThreadIsAnException) {
    EXPECT_TRUE(ChildTestRun::RunChildSuite("DISABLED_OnAnExhaustedHeap", "KVE_EXHAUSTED_HEAP", "1"));
}

TEST(DISABLED_OnAnExhaustedHeap, TheFirstThread) {
    EXPECT_TRUE(FirstThrowOnAFullHeapIsCaught());
}

TEST(DISABLED_OnAnExhaustedHeap, AThreadOfStartThread) {
    bool caught = false;
    LambdaBody body([&caught] { caught = FirstThrowOnAFullHeapIsCaught(); });
    JoinThreadHandle(StartThreadHolder(body));
    EXPECT_TRUE(caught);
}

DWORD WINAPI PlatformThread(void* caught) {
    *static_cast<bool*>(caught) = FirstThrowOnAFullHeapIsCaught();
    return 0;
}

TEST(DISABLED_OnAnExhaustedHeap, AThreadThePlatformStarted) {
    bool caught = false;
    HANDLE thread = CreateThread(nullptr, 0, PlatformThread, &caught, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_TRUE(caught);
}

CHILD_TEST_REPORT(DISABLED_OnAnExhaustedHeap)

} // namespace
