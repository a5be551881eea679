#include "foundation/FileTime.h"

#include <gtest/gtest.h>

#include <string>

TEST(FileTime, EpochAndRoundTripOffFat) {
    EXPECT_EQ(116444736000000000ull, TimeToFileTime(ZeroTime(), false));
    EXPECT_EQ(ZeroTime(), FileTimeToTime(116444736000000000ull, false));
    for (int64_t microseconds : {0LL, 1LL, -10LL, 1594814400LL * 1000000, -11644473600LL * 1000000}) {
        Time t(microseconds / 10 * 10);
        EXPECT_EQ(t, FileTimeToTime(TimeToFileTime(t, false), false)) << microseconds;
    }
    EXPECT_EQ(0u, TimeToFileTime(Time(-11644473600LL * 1000000), false)) << "1 January 1601";
    EXPECT_EQ(Time(-1), FileTimeToTime(116444735999999990ull, false)) << "before the epoch";
}

TEST(FileTime, FatTestNeverThrowsAndRefusesShortOrOddPaths) {
    std::string longShare = "\\\\server\\" + std::string(260, 's');
    const char* paths[] = {nullptr,
                           "",
                           "C:",
                           "\\\\server",
                           "//server",
                           "1:\\x",
                           "relative\\path",
                           "Z:\\",
                           "z:/",
                           longShare.c_str(),
                           "\\\\nosuchserver\\share\\file"};
    for (const char* path : paths)
        EXPECT_FALSE(IsOnFatVolume(path)) << (path ? path : "(null)");
}
