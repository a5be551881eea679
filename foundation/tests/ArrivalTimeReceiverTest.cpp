#include "foundation/ArrivalTimeReceiver.h"

#include "StreamTestStages.h"

#include <gtest/gtest.h>

TEST(ArrivalTimeWriter, WritesAZeroByteThenOneBigEndianRecordPerArrival) {
    RecordingDataReceiver target;
    ArrivalTimeWriter writer(&target);
    writer.Start();
    writer.Arrival(0, 0x0102030405ull, 0x1122334455667788ll);
    writer.Arrival(99, 7, -1);
    writer.Finish();
    ASSERT_EQ(17u, target.bytes.size());
    const std::string expected("\x00"
                               "\x02\x03\x04\x05\x55\x66\x77\x88"
                               "\x00\x00\x00\x07\xFF\xFF\xFF\xFF",
                               17);
    EXPECT_EQ(expected, target.bytes);
    EXPECT_EQ("SRRRF", target.calls) << "each record goes in one Receive";
    EXPECT_EQ(0x0102030405ull + 7, writer.Total()) << "the total counts the full byte counts";
    writer.Start();
    EXPECT_EQ(0u, writer.Total());
}
