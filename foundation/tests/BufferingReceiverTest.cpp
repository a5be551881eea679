#include "foundation/BufferingReceiver.h"

#include "foundation/DirectoryIterator.h"
#include "foundation/FileDataSink.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call it gets.
class Recorder : public DataReceiver {
public:
    void Start() override { ++starts; }
    void Receive(const char* begin, const char* end) override {
        pieces.emplace_back(begin, end);
        text.append(begin, end);
    }
    void Finish() override { ++finishes; }
    std::vector<std::string> pieces;
    std::string text;
    int starts = 0;
    int finishes = 0;
};

// Distinct bytes, so that a piece out of place or twice shows.
std::string Bytes(size_t count, size_t from) {
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<char>('a' + (from + i) % 26);
    return text;
}

const size_t Capacity = 8;

struct PieceCase {
    const char* name;
    std::vector<size_t> sizes;
    // The sizes of the ranges passed on, the last one passed on by Finish.
    std::vector<size_t> passedOn;
};

const PieceCase pieceCases[] = {
    {"nothing", {}, {}},
    {"only empty pieces", {0, 0}, {}},
    {"one byte", {1}, {1}},
    {"one short of full", {7}, {7}},
    {"exactly full", {8}, {8}},
    {"one past full", {9}, {9}},
    {"large when empty", {30}, {30}},
    {"small pieces fill exact buffers", {3, 3, 3, 3, 4}, {8, 8}},
    {"small pieces leave a tail", {1, 2, 3, 4, 5}, {8, 7}},
    {"large piece after held bytes fills the buffer first", {5, 20}, {8, 17}},
    {"large piece after a full buffer goes whole", {8, 20, 1}, {8, 20, 1}},
    {"empty pieces between", {2, 0, 6, 0, 1}, {8, 1}},
};

class BufferingReceiverPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(BufferingReceiverPieces, PassesOnTheSameBytesInFewerRanges) {
    const PieceCase& c = GetParam();
    Recorder recorder;
    BufferingReceiver buffering(recorder, Capacity);
    buffering.Start();
    std::string sent;
    for (size_t size : c.sizes) {
        std::string piece = Bytes(size, sent.size());
        sent += piece;
        buffering.Receive(piece.data(), piece.data() + piece.size());
    }
    size_t beforeFinish = recorder.pieces.size();
    // Until Finish only ranges of at least the capacity go on.
    for (size_t i = 0; i < beforeFinish; ++i)
        EXPECT_GE(recorder.pieces[i].size(), Capacity) << i;
    EXPECT_EQ(recorder.finishes, 0);
    buffering.Finish();

    EXPECT_EQ(recorder.text, sent);
    std::vector<size_t> passedOn;
    for (const std::string& piece : recorder.pieces)
        passedOn.push_back(piece.size());
    EXPECT_EQ(passedOn, c.passedOn);
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(recorder.finishes, 1);
    EXPECT_EQ(buffering.HeldSize(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BufferingReceiverPieces, ::testing::ValuesIn(pieceCases),
                         [](const ::testing::TestParamInfo<PieceCase>& info) {
                             std::string name;
                             for (const char* at = info.param.name; *at; ++at)
                                 if (*at != ' ')
                                     name += *at;
                             return name;
                         });

TEST(BufferingReceiverTest, EveryPieceSizeAtTheDefaultCapacity) {
    const size_t capacity = BufferingReceiver::DefaultCapacity;
    const size_t sizes[] = {1, 2, 17, 4095, 4096, capacity - 1, capacity, capacity + 1, 3 * capacity + 5};
    for (size_t size : sizes) {
        Recorder recorder;
        BufferingReceiver buffering(recorder);
        buffering.Start();
        std::string sent;
        while (sent.size() < 2 * capacity + 3) {
            std::string piece = Bytes(size, sent.size());
            sent += piece;
            buffering.Receive(piece.data(), piece.data() + piece.size());
        }
        buffering.Finish();
        EXPECT_EQ(recorder.text, sent) << size;
        for (size_t i = 0; i + 1 < recorder.pieces.size(); ++i)
            EXPECT_GE(recorder.pieces[i].size(), capacity) << size;
    }
}

TEST(BufferingReceiverTest, StartDropsWhatAFailedStreamHeld) {
    Recorder recorder;
    BufferingReceiver buffering(recorder, Capacity);
    buffering.Start();
    buffering.Receive("abc", "abc" + 3);
    EXPECT_EQ(buffering.HeldSize(), 3u);
    EXPECT_TRUE(recorder.pieces.empty());
    // The stream is abandoned without Finish; the next one starts clean.
    buffering.Start();
    buffering.Receive("xy", "xy" + 2);
    buffering.Finish();
    EXPECT_EQ(recorder.text, "xy");
    EXPECT_EQ(recorder.starts, 2);
    EXPECT_EQ(recorder.finishes, 1);
}

TEST(BufferingReceiverTest, ZeroCapacityPassesEveryPieceStraightOn) {
    Recorder recorder;
    BufferingReceiver buffering(recorder, 0);
    buffering.Start();
    buffering.Receive("ab", "ab" + 2);
    buffering.Receive("", "");
    buffering.Receive("c", "c" + 1);
    buffering.Finish();
    EXPECT_EQ(recorder.pieces, (std::vector<std::string>{"ab", "c"}));
}

class BufferingReceiverFileTest : public ::testing::Test {
protected:
    int CountEntries() {
        int count = 0;
        for (DirectoryIterator entries(folder.Path(), "*"); entries.IsValid(); entries.Next())
            ++count;
        return count;
    }
    TestFolder folder;
};

TEST_F(BufferingReceiverFileTest, ReplacingSinkGetsTheWholeStreamOnFinish) {
    FileLocation target = folder / "target.txt";
    WriteTestFile(target, "old");
    FileReplacingDataSink sink;
    sink.SetTarget(target, target);
    BufferingReceiver buffering(sink);
    buffering.Start();
    std::string sent;
    for (size_t n = 0; sent.size() < 3 * BufferingReceiver::DefaultCapacity; ++n) {
        std::string piece = "A: " + std::to_string(n) + "\r\n";
        sent += piece;
        buffering.Receive(piece.data(), piece.data() + piece.size());
    }
    EXPECT_EQ(ReadTestFile(target), "old");
    buffering.Finish();
    EXPECT_EQ(ReadTestFile(target), sent);
    EXPECT_EQ(CountEntries(), 1);
}

TEST_F(BufferingReceiverFileTest, FailedStreamLeavesTheTargetAndNoTemporaryFile) {
    FileLocation target = folder / "target.txt";
    WriteTestFile(target, "old");
    {
        FileReplacingDataSink sink;
        sink.SetTarget(target, target);
        BufferingReceiver buffering(sink);
        buffering.Start();
        // Full buffers reach the temporary file; the stream then fails before Finish.
        std::string piece(BufferingReceiver::DefaultCapacity + 100, 'x');
        buffering.Receive(piece.data(), piece.data() + piece.size());
        buffering.Receive("tail", "tail" + 4);
        EXPECT_EQ(buffering.HeldSize(), 4u);
    }
    EXPECT_EQ(ReadTestFile(target), "old");
    EXPECT_EQ(CountEntries(), 1);
}

} // namespace
