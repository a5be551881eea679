#include "foundation/DataReader.h"

#include "StreamTestStages.h"

#include <gtest/gtest.h>

TEST(DataReader, ReadFillsTheWholeRangeAcrossSeveralPieces) {
    MemorySource source("abcdefghij", 3);
    char buffer[7];
    source.Read(buffer, buffer + 7);
    EXPECT_EQ("abcdefg", std::string(buffer, 7));
    EXPECT_EQ(3, source.readSomeCalls);
    EXPECT_EQ("hij", source.Rest());
}

TEST(DataReader, ReadThrowsNoMoreDataWhenTheSourceEndsFirst) {
    MemorySource source("abc", 2);
    char buffer[5] = {};
    EXPECT_THROW(source.Read(buffer, buffer + 5), NoMoreData);
    EXPECT_EQ("abc", std::string(buffer, 3)) << "what was read stays read";
    EXPECT_TRUE(source.AtEnd());
}

TEST(DataReader, ReadOfAnEmptyRangeSucceedsOnAnEndedSource) {
    MemorySource source("");
    char buffer[1];
    EXPECT_NO_THROW(source.Read(buffer, buffer));
    EXPECT_NO_THROW(EmptyDataReader::Instance().Read(buffer, buffer));
}

TEST(EmptyDataReader, IsOneInstanceAlwaysAtEnd) {
    EmptyDataReader& empty = EmptyDataReader::Instance();
    EXPECT_EQ(&empty, &EmptyDataReader::Instance());
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_FALSE(empty.HasData());
    char buffer[4];
    WritableRange room(buffer, buffer + 4);
    empty.ReadSome(room);
    EXPECT_EQ(buffer, room.next);
    EXPECT_THROW(empty.Read(buffer, buffer + 1), NoMoreData);
}

TEST(SectionReader, HandsOutTheSectionAndLeavesTheRestInTheSource) {
    MemorySource source("abcdefgh", 3);
    SectionReader section(&source, 5);
    std::string read;
    while (section.HasData()) {
        char buffer[16];
        WritableRange room(buffer, buffer + 16);
        section.ReadSome(room);
        read.append(buffer, room.next);
    }
    EXPECT_EQ("abcde", read);
    EXPECT_EQ(0u, section.RemainingLength());
    EXPECT_EQ(5u, section.InitialLength());
    EXPECT_EQ("fgh", source.Rest());
    char extra[1];
    WritableRange room(extra, extra + 1);
    section.ReadSome(room);
    EXPECT_EQ(extra, room.next) << "never reads past its length";
}

TEST(SectionReader, OfLengthZeroIsAtEndWhateverTheSourceHolds) {
    MemorySource source("abc");
    SectionReader section(&source, 0);
    EXPECT_TRUE(section.AtEnd());
    char buffer[1];
    EXPECT_THROW(section.Read(buffer, buffer + 1), NoMoreData);
    EXPECT_EQ("abc", source.Rest());
}

TEST(SectionReader, EndsWithASourceThatEndsEarly) {
    MemorySource source("abc");
    SectionReader section(&source, 10);
    char buffer[10];
    EXPECT_THROW(section.Read(buffer, buffer + 10), NoMoreData);
    EXPECT_EQ("abc", std::string(buffer, 3));
    EXPECT_TRUE(section.AtEnd());
    EXPECT_EQ(7u, section.RemainingLength());
}

TEST(SectionReader, WholeRangeReadWithinTheSectionSucceeds) {
    MemorySource source("abcdef", 1);
    SectionReader section(&source, 4);
    char buffer[4];
    section.Read(buffer, buffer + 4);
    EXPECT_EQ("abcd", std::string(buffer, 4));
    EXPECT_TRUE(section.AtEnd());
}

namespace {
// Claims to have data but hands out nothing after its first `bytes`.
class StallingSource : public MemorySource {
public:
    explicit StallingSource(std::string bytes, int emptyReadsFirst = 0)
        : MemorySource(std::move(bytes)), emptyReadsFirst(emptyReadsFirst) {}
    bool AtEnd() override { return false; }
    void ReadSome(WritableRange& output) override {
        if (emptyReadsFirst > 0) {
            --emptyReadsFirst;
            ++readSomeCalls;
            return;
        }
        MemorySource::ReadSome(output);
    }
    int emptyReadsFirst;
};
} // namespace

TEST(DataReader, ReadGivesUpOnASourceThatStopsWithoutEnding) {
    StallingSource source("ab");
    char buffer[4];
    EXPECT_THROW(source.Read(buffer, buffer + 4), DataReaderStalled);
    EXPECT_EQ(static_cast<int>(1 + DataReader::StallLimit), source.readSomeCalls);
    EXPECT_EQ("ab", std::string(buffer, 2));
}

TEST(DataReader, ReadToleratesSomeEmptyReadsBeforeData) {
    StallingSource source("abcd", DataReader::StallLimit - 1);
    char buffer[4];
    source.Read(buffer, buffer + 4);
    EXPECT_EQ("abcd", std::string(buffer, 4));
}
