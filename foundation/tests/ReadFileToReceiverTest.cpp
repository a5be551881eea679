#include "foundation/ReadFileToReceiver.h"

#include "foundation/FileIOError.h"
#include "foundation/FileReader.h"
#include "foundation/StringReceiver.h"
#include "foundation/XMLTreeParser.h"

#include "StreamTestStages.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ReadFileToReceiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 10000; ++i)
            content += static_cast<char>('a' + i % 26);
        WriteTestFile(file, content);
    }

    TestFolder folder;
    FileLocation file = folder / "content.txt";
    std::string content;
};

struct OffsetCase {
    uint64_t offset;
    std::vector<size_t> chunks;
};

TEST_F(ReadFileToReceiverTest, ReceivesTheFileFromTheOffsetInChunks) {
    const OffsetCase cases[] = {
        {0, {4096, 4096, 1808}},
        {5000, {4096, 904}},
        {9999, {1}},
        {10000, {}},
    };
    for (const OffsetCase& c : cases) {
        RecordingDataReceiver receiver;
        ReadFileToReceiver(file, &receiver, c.offset);
        EXPECT_EQ("S" + std::string(c.chunks.size(), 'R') + "F", receiver.calls) << c.offset;
        EXPECT_EQ(c.chunks, receiver.sizes) << c.offset;
        EXPECT_EQ(content.substr(static_cast<size_t>(c.offset)), receiver.bytes) << c.offset;
    }
}

TEST_F(ReadFileToReceiverTest, EmptyFileGivesStartAndFinish) {
    FileLocation empty = folder / "empty.txt";
    WriteTestFile(empty, "");
    RecordingDataReceiver receiver;
    ReadFileToReceiver(empty, &receiver, 0);
    EXPECT_EQ("SF", receiver.calls);
}

TEST_F(ReadFileToReceiverTest, OffsetBeyondTheEndFailsAfterStart) {
    RecordingDataReceiver receiver;
    EXPECT_THROW(ReadFileToReceiver(file, &receiver, 10001), FileReadingLoopEndOfFileError);
    EXPECT_EQ("S", receiver.calls);
}

TEST_F(ReadFileToReceiverTest, MissingFileFailsBeforeStart) {
    RecordingDataReceiver receiver;
    EXPECT_THROW(ReadFileToReceiver(folder / "missing.txt", &receiver, 0), FileNotFoundError);
    EXPECT_EQ("", receiver.calls);
}

TEST_F(ReadFileToReceiverTest, ClosesTheFile) {
    RecordingDataReceiver receiver;
    ReadFileToReceiver(file, &receiver, 0);
    WriteTestFile(file, "rewritten");
    EXPECT_EQ("rewritten", ReadTestFile(file));
}

// The way a list of names is read: the file into a string, the string into a
// tree.
TEST_F(ReadFileToReceiverTest, LoadsADocumentForTheTreeParser) {
    FileLocation names = folder / "names.xml";
    WriteTestFile(names,
                  "<?xml version=\"1.0\"?>\r\n<List>\r\n\t<Name>one</Name>\r\n\t<Name>two</Name>\r\n</List>\r\n");
    std::string text;
    StringReceiver receiver(&text);
    ReadFileToReceiver(names, &receiver, 0);
    auto root = ParseXMLTree(ConstData(text.data(), text.size()));
    ASSERT_EQ(2u, root->Children().size());
    EXPECT_EQ("one", root->Children()[0].TextAnsi());
    EXPECT_EQ("two", root->Children()[1].TextAnsi());
}

} // namespace
