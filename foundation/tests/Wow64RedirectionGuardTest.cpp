#include "foundation/Wow64RedirectionGuard.h"

#include "foundation/RuntimeBinding.h"

#include <gtest/gtest.h>

namespace {

// Records the calls that a guard makes.
struct CallLog {
    int disables = 0;
    int reverts = 0;
    void* revertedValue = nullptr;
    bool disableSucceeds = true;
};
CallLog calls;
int savedToken;

bool RecordDisable(void** saved) {
    ++calls.disables;
    if (!calls.disableSucceeds)
        return false;
    *saved = &savedToken;
    return true;
}

bool RecordRevert(void* saved) {
    ++calls.reverts;
    calls.revertedValue = saved;
    return true;
}

const Wow64RedirectionFunctions recorded = {&RecordDisable, &RecordRevert};

} // namespace

TEST(Wow64RedirectionGuard, RevertsOnlyASucceededDisable) {
    struct Case {
        const char* name;
        bool disable;
        bool disableSucceeds;
        int disables;
        int reverts;
    } cases[] = {
        {"not asked", false, true, 0, 0},
        {"disabled", true, true, 1, 1},
        {"disable failed", true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = CallLog();
        calls.disableSucceeds = c.disableSucceeds;
        {
            Wow64RedirectionGuard guard(c.disable, recorded);
            EXPECT_EQ(c.disables, calls.disables);
            EXPECT_EQ(0, calls.reverts);
            EXPECT_EQ(c.reverts == 1, guard.IsDisabled());
        }
        EXPECT_EQ(c.reverts, calls.reverts);
        if (c.reverts) {
            EXPECT_EQ(&savedToken, calls.revertedValue);
        }
    }
}

TEST(Wow64RedirectionGuard, DisablesOnlyUnderWow64) {
    Wow64RedirectionGuard untouched(false);
    EXPECT_FALSE(untouched.IsDisabled());
    Wow64RedirectionGuard guard(true);
    // Outside WOW64 there is no redirection to switch off and the call fails.
    EXPECT_EQ(IsWow64(), guard.IsDisabled());
}
