#include "foundation/ScopedLock.h"

#include "foundation/Mutex.h"
#include "foundation/Windows.h"
#include "foundation/tests/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {
ScopedLock LockedByCallee(Mutex& mutex) {
    return AcquireLock(mutex);
}
} // namespace

TEST(ScopedLock, HoldsTheSectionUntilItGoes) {
    Mutex mutex;
    {
        ScopedLock lock = AcquireLock(mutex);
        EXPECT_EQ(mutex.Section(), lock.Get());
        EXPECT_FALSE(OtherThreadCanEnter(mutex.Section()));
    }
    EXPECT_TRUE(OtherThreadCanEnter(mutex.Section()));
}

TEST(ScopedLock, IsHandedOutOfAFunctionWithoutLeaving) {
    Mutex mutex;
    ScopedLock lock = LockedByCallee(mutex);
    EXPECT_FALSE(OtherThreadCanEnter(mutex.Section()));
    ScopedLock taken(MakeTransferRecord(lock));
    EXPECT_TRUE(lock.IsEmpty());
    EXPECT_FALSE(OtherThreadCanEnter(mutex.Section()));
    taken.Reset();
    EXPECT_TRUE(OtherThreadCanEnter(mutex.Section()));
    static_assert(!std::is_copy_constructible<ScopedLock>::value, "owners are never copied");
}

TEST(ScopedLock, ReleaseHandsTheEntryToTheCaller) {
    Mutex mutex;
    ScopedLock lock = AcquireLock(mutex);
    _RTL_CRITICAL_SECTION* section = lock.Release();
    EXPECT_TRUE(lock.IsEmpty());
    lock.Reset();
    EXPECT_FALSE(OtherThreadCanEnter(section)) << "a released holder leaves nothing";
    WindowsPlatform::LeaveCriticalSection(section);
    EXPECT_TRUE(OtherThreadCanEnter(section));
    EXPECT_NO_THROW(WindowsPlatform::LeaveCriticalSection(nullptr));
}

TEST(ScopedLock, SectionsAreRecursiveForTheOwningThread) {
    Mutex mutex;
    ScopedLock outer = AcquireLock(mutex);
    { ScopedLock inner = AcquireLock(mutex); }
    EXPECT_FALSE(OtherThreadCanEnter(mutex.Section()));
}

TEST(CriticalSection, InitialisesASectionEmbeddedElsewhere) {
    CRITICAL_SECTION embedded;
    CriticalSection owner(&embedded);
    ScopedLock lock = AcquireLock(owner.Section());
    EXPECT_FALSE(OtherThreadCanEnter(&embedded));
}
