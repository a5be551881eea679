#include "foundation/PushBackDataReader.h"

#include "StreamTestStages.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string ReadSomeText(DataReader& reader, size_t n) {
    std::string buffer(n, '\0');
    WritableRange room(&buffer[0], &buffer[0] + n);
    reader.ReadSome(room);
    buffer.resize(static_cast<size_t>(room.next - &buffer[0]));
    return buffer;
}

void PushBackText(PushBackDataReader& reader, const std::string& text) {
    reader.PushBack(text.data(), text.data() + text.size());
}
} // namespace

TEST(PushBackDataReader, QueueHoldsExactly1024Bytes) {
    MemorySource source("");
    PushBackDataReader reader(&source);
    PushBackText(reader, std::string(1000, 'q'));
    EXPECT_THROW(PushBackText(reader, std::string(25, 'x')), PushBackBufferOverflow);
    EXPECT_EQ(1000u, reader.QueuedSize()) << "a refused push-back changes nothing";
    PushBackText(reader, std::string(24, 'y'));
    EXPECT_EQ(1024u, reader.QueuedSize());
    EXPECT_THROW(PushBackText(reader, "z"), PushBackBufferOverflow);
    EXPECT_NO_THROW(PushBackText(reader, ""));
    EXPECT_EQ(std::string(1000, 'q') + std::string(24, 'y'), ReadSomeText(reader, 2000));
}

TEST(PushBackDataReader, TwoPushBacksComeOutInTheOrderPushed) {
    MemorySource source("source");
    PushBackDataReader reader(&source);
    PushBackText(reader, "first ");
    PushBackText(reader, "second ");
    char buffer[19];
    reader.Read(buffer, buffer + 19);
    EXPECT_EQ("first second source", std::string(buffer, 19));
}

TEST(PushBackDataReader, ReadSpanningTheQueueEndDeliversQueueThenSourceInOneRange) {
    MemorySource source("cdef", 1);
    PushBackDataReader reader(&source);
    PushBackText(reader, "ab");
    char buffer[4];
    reader.Read(buffer, buffer + 4);
    EXPECT_EQ("abcd", std::string(buffer, 4));
    EXPECT_EQ(0u, reader.QueuedSize());
    EXPECT_EQ("ef", source.Rest());
}

TEST(PushBackDataReader, ReadBeyondQueueAndSourceThrowsNoMoreData) {
    MemorySource source("c");
    PushBackDataReader reader(&source);
    PushBackText(reader, "ab");
    char buffer[4];
    EXPECT_THROW(reader.Read(buffer, buffer + 4), NoMoreData);
}

TEST(PushBackDataReader, ReadSomeTakesFromTheQueueBeforeTheSource) {
    MemorySource source("xyz");
    PushBackDataReader reader(&source);
    PushBackText(reader, "abcd");
    EXPECT_EQ("ab", ReadSomeText(reader, 2));
    EXPECT_EQ(0, source.readSomeCalls) << "a queue that suffices leaves the source alone";
    EXPECT_EQ("cd", ReadSomeText(reader, 2));
    PushBackText(reader, "q");
    EXPECT_EQ("qxyz", ReadSomeText(reader, 10));
}

TEST(PushBackDataReader, HasDataWhileTheQueueHoldsBytesOfAnEndedSource) {
    MemorySource source("");
    PushBackDataReader reader(&source);
    EXPECT_TRUE(reader.AtEnd());
    PushBackText(reader, "a");
    EXPECT_TRUE(reader.HasData());
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ("a", ReadSomeText(reader, 5));
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ByteQueue, ConsumeMovesTheRestToTheStart) {
    char storage[8] = {'a', 'b', 'c', 'd', 'e'};
    ByteQueue queue{storage, storage + 5, storage + 8};
    ByteQueue::Consume(queue, 2);
    EXPECT_EQ("cde", std::string(queue.start, queue.fill));
    EXPECT_EQ(5u, queue.Room());
    ByteQueue::Consume(queue, 7);
    EXPECT_TRUE(queue.IsEmpty());
}
