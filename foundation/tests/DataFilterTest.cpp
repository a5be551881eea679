#include "foundation/DataFilter.h"

#include "foundation/BufferFiller.h"
#include "foundation/HexEncoder.h"

#include <gtest/gtest.h>

#include <string>

TEST(DataFilter, DefaultFilterCopiesAsManyBytesAsFit) {
    DataFilter filter;
    const char text[] = "abcdef";
    char buffer[4];
    ConstData input(text, 6);
    WritableRange output(buffer, buffer + 4);
    filter.Filter(input, output);
    EXPECT_EQ("abcd", std::string(buffer, 4));
    EXPECT_TRUE(output.IsFull());
    EXPECT_EQ("ef", ToStdString(input));
    EXPECT_TRUE(filter.IsIdle());
}

TEST(DataFilter, FilterRangeRunsOnceAndReturnsTheRest) {
    DataFilter filter;
    const char text[] = "abcdef";
    char buffer[4];
    WritableRange output(buffer, buffer + 4);
    EXPECT_EQ("ef", ToStdString(DataFilter::FilterRange(filter, text, text + 6, output)));
    WritableRange untouched(buffer, buffer + 4);
    EXPECT_TRUE(DataFilter::FilterRange(filter, text, text, untouched).IsEmpty());
    EXPECT_EQ(buffer, untouched.next);
}

TEST(BufferFiller, RunsEveryRangeThroughItsFilterIntoTheBuffer) {
    HexEncoder hex;
    char buffer[8];
    BufferFiller filler(&hex, buffer, buffer + 8);
    filler.Start();
    filler.Receive("\x01\x02", "\x01\x02" + 2);
    filler.Receive("\xAB", "\xAB" + 1);
    EXPECT_EQ("0102ab", ToStdString(filler.Filled()));
    filler.Receive("\xCD\xEF", "\xCD\xEF" + 2);
    EXPECT_EQ("0102abcd", ToStdString(filler.Filled())) << "input that does not fit is dropped";
    EXPECT_EQ(8u, filler.FilledSize());
    filler.Start();
    EXPECT_EQ(0u, filler.FilledSize());
}

TEST(BufferFiller, MissingFilterOrBufferIsRefused) {
    HexEncoder hex;
    char buffer[4];
    BufferFiller noFilter(nullptr, buffer, buffer + 4);
    EXPECT_THROW(noFilter.Receive("a", "a" + 1), NullBufferFiller);
    BufferFiller noBuffer(&hex, nullptr, nullptr);
    EXPECT_THROW(noBuffer.Receive("a", "a" + 1), NullBufferFiller);

    BufferFiller finished(&hex, buffer, buffer + 4);
    finished.Start();
    finished.Receive("a", "a" + 1);
    finished.Finish();
    EXPECT_EQ(2u, finished.FilledSize());
    EXPECT_THROW(finished.Receive("a", "a" + 1), NullBufferFiller) << "Finish forgets filter and buffer";
}
