#include "foundation/ThreadExitCallbacks.h"

#include "foundation/Mutex.h"
#include "foundation/SegmentedArray.h"

#include <new>

namespace {

// The registered functions in a SegmentedArray whose first segment holds 5,
// guarded by a lock. Entries are only ever appended and never move, so a
// reader may call the entries below a count that it read under the lock
// without holding the lock while they run (a call-back may take locks of its
// own, or register another call-back).
class ThreadExitList {
public:
    void Add(ThreadExitCallback callback) {
        ScopedLock lock = AcquireLock(guard);
        new (entries.Append()) ThreadExitCallback(callback);
    }
    void Run() {
        size_t count;
        {
            ScopedLock lock = AcquireLock(guard);
            count = entries.Count();
        }
        for (size_t i = 0; i < count; ++i)
            (*static_cast<ThreadExitCallback*>(entries.ElementAt(i)))();
    }

private:
    Mutex guard;
    ThreadExitCallback firstSegment[5];
    SegmentedArray entries{sizeof(ThreadExitCallback), firstSegment, firstSegment + 5};
};

// Built on first use and never destroyed: threads may still end while the
// runtime destroys static objects at exit, and they must find the list intact.
ThreadExitList& TheList() {
    alignas(ThreadExitList) static unsigned char storage[sizeof(ThreadExitList)];
    static ThreadExitList* list = new (storage) ThreadExitList;
    return *list;
}

} // namespace

void AddThreadExitCallback(ThreadExitCallback callback) {
    TheList().Add(callback);
}

void RunThreadExitCallbacks() {
    TheList().Run();
}
