#include "foundation/tests/ThreadTestSupport.h"

#include "foundation/ThreadHandle.h"
#include "foundation/Windows.h"

bool OtherThreadCanEnter(CRITICAL_SECTION* section) {
    bool entered = false;
    LambdaBody probe([&] {
        entered = TryEnterCriticalSection(section) != 0;
        if (entered)
            LeaveCriticalSection(section);
    });
    JoinThreadHandle(StartThreadHolder(probe));
    return entered;
}
