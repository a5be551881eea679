#include "foundation/DataReceiver.h"

#include "StreamTestStages.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

TEST(CopyAllData, FromAnEmptyReaderOnlyStartsAndFinishes) {
    RecordingDataReceiver receiver;
    CopyAllData(EmptyDataReader::Instance(), receiver);
    EXPECT_EQ("SF", receiver.calls);
}

TEST(CopyAllData, PassesEveryPieceInBuffersOf4096Bytes) {
    std::string content;
    for (int i = 0; i < 10000; ++i)
        content += static_cast<char>('a' + i % 26);
    MemorySource source(content);
    RecordingDataReceiver receiver;
    CopyAllData(source, receiver);
    EXPECT_EQ(content, receiver.bytes);
    EXPECT_EQ("SRRRF", receiver.calls);
    EXPECT_EQ((std::vector<size_t>{4096, 4096, 1808}), receiver.sizes);
}

namespace {
class ThrowingReceiver : public RecordingDataReceiver {
public:
    void Receive(const char*, const char*) override { throw std::runtime_error("receiver"); }
};
class ThrowingSource : public MemorySource {
public:
    ThrowingSource() : MemorySource("abc") {}
    void ReadSome(WritableRange&) override { throw std::runtime_error("source"); }
};
} // namespace

TEST(CopyAllData, ErrorsOfEitherSidePropagateWithoutFinish) {
    MemorySource source("abc");
    ThrowingReceiver receiver;
    EXPECT_THROW(CopyAllData(source, receiver), std::runtime_error);
    EXPECT_EQ("S", receiver.calls);

    ThrowingSource failing;
    RecordingDataReceiver recorder;
    EXPECT_THROW(CopyAllData(failing, recorder), std::runtime_error);
    EXPECT_EQ("S", recorder.calls);
}

namespace {
// Reports data for ever after handing out its bytes.
class EndlessEmptySource : public MemorySource {
public:
    EndlessEmptySource() : MemorySource("xyz") {}
    bool AtEnd() override { return false; }
};
} // namespace

TEST(CopyAllData, GivesUpOnAReaderThatStopsWithoutEnding) {
    EndlessEmptySource source;
    RecordingDataReceiver receiver;
    EXPECT_THROW(CopyAllData(source, receiver), DataReaderStalled);
    EXPECT_EQ("xyz", receiver.bytes);
    EXPECT_EQ(std::string(1, 'S') + std::string(1 + DataReader::StallLimit, 'R'), receiver.calls)
        << "empty reads are passed on, and Finish is not called";
}

TEST(ReceiveAll, StartsReceivesTheWholeRangeOnceAndFinishes) {
    RecordingDataReceiver receiver;
    ReceiveAll(receiver, ConstData("header: value"));
    EXPECT_EQ("SRF", receiver.calls);
    EXPECT_EQ("header: value", receiver.bytes);
}

TEST(DataReceiver, WriteReceivesAndReturnsTheReceiver) {
    RecordingDataReceiver receiver;
    const char text[] = "abc";
    DataWriter& writer = receiver;
    EXPECT_EQ(&receiver, &writer.Write(text, text + 3));
    EXPECT_EQ("R", receiver.calls);
    EXPECT_EQ("abc", receiver.bytes);
}

TEST(IgnoreDataReceiver, IsOneInstance) {
    EXPECT_EQ(&IgnoreDataReceiver::Instance(), &IgnoreDataReceiver::Instance());
    IgnoreDataReceiver::Instance().Start();
    IgnoreDataReceiver::Instance().Receive("x", "x" + 1);
    IgnoreDataReceiver::Instance().Finish();
}

TEST(DataCounter, CountsFromEachStart) {
    DataCounter counter;
    const char text[] = "0123456789";
    counter.Start();
    counter.Receive(text, text + 10);
    counter.Receive(text, text);
    counter.Receive(text, text + 3);
    counter.Finish();
    EXPECT_EQ(13u, counter.Count());
    EXPECT_FALSE(counter.Overflowed());
    counter.Start();
    EXPECT_EQ(0u, counter.Count());
}

TEST(DataCounter, OverflowSaturatesAndSticks) {
    const uint64_t allOnes = std::numeric_limits<uint64_t>::max();
    bool overflowed = false;
    EXPECT_EQ(allOnes, DataCounter::SaturatingAdd(allOnes - 1, 1, overflowed));
    EXPECT_FALSE(overflowed) << "exactly all ones still fits";
    EXPECT_EQ(allOnes, DataCounter::SaturatingAdd(allOnes - 1, 2, overflowed));
    EXPECT_TRUE(overflowed);
    EXPECT_EQ(allOnes, DataCounter::SaturatingAdd(5, 0, overflowed)) << "the flag sticks";
    EXPECT_TRUE(overflowed);
}
