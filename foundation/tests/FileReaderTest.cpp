#include "foundation/FileReader.h"

#include "TestFolder.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WindowsPlatform::FileReadingPath;
using WindowsPlatform::FileWritingPath;

// Collects everything it receives.
class Collector : public DataReceiver {
public:
    void Start() override { ++starts; }
    void Receive(const char* begin, const char* end) override { text.append(begin, end); }
    void Finish() override { ++finishes; }
    std::string text;
    int starts = 0;
    int finishes = 0;
};

class FileReaderTest : public ::testing::Test {
protected:
    FileLocation File(const std::string& content) {
        FileLocation location = folder / "data";
        WriteTestFile(location, content);
        return location;
    }
    TestFolder folder;
};

TEST_F(FileReaderTest, ReadsFromTheStartOffset) {
    FileReadingPath file(File("0123456789"));
    FileReader reader(file, 3);
    char buffer[4];
    reader.Read(buffer, buffer + 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    WritableRange rest(buffer, sizeof buffer);
    reader.ReadSome(rest);
    EXPECT_EQ(std::string(buffer, rest.next), "789");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_THROW(reader.Read(buffer, buffer + 1), NoMoreData);
    EXPECT_NO_THROW(reader.Read(buffer, buffer));
}

TEST_F(FileReaderTest, ShortWholeRangeReadKeepsWhatArrived) {
    FileReadingPath file(File("abc"));
    FileReader reader(file, 1);
    char buffer[8] = {};
    EXPECT_THROW(reader.Read(buffer, buffer + 8), NoMoreData);
    EXPECT_EQ(std::string(buffer, 2), "bc");
    EXPECT_EQ(reader.Position(), 3u);
}

TEST_F(FileReaderTest, OffsetBeyondTheEndIsAtEndAtOnce) {
    FileReadingPath file(File("abc"));
    FileReader reader(file, 10);
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(FileReaderTest, ReadersShareOneHandle) {
    FileReadingPath file(File("abcdef"));
    FileReader first(file, 0);
    FileReader second(file, 3);
    char a[2];
    char b[2];
    first.Read(a, a + 2);
    second.Read(b, b + 2);
    first.Read(a, a + 1);
    EXPECT_EQ(a[0], 'c');
    EXPECT_EQ(std::string(b, 2), "de");
}

TEST_F(FileReaderTest, BytesAppendedLaterAreNotRead) {
    FileWritingPath file(folder / "grow");
    FileWriter(file, 0).Write("abc", "abc" + 3);
    FileReader reader(file, 0);
    FileWriter(file, 3).Write("def", "def" + 3);
    Collector collected;
    CopyAllData(reader, collected);
    EXPECT_EQ(collected.text, "abc");
}

TEST_F(FileReaderTest, FileThatShrinksEndsTheReader) {
    FileWritingPath file(folder / "shrink");
    std::string content(100, 'x');
    FileWriter(file, 0).Write(content.data(), content.data() + content.size());
    FileReader reader(file, 0);
    ASSERT_EQ(SetFilePointer(file.Handle(), 10, nullptr, FILE_BEGIN), 10u);
    ASSERT_TRUE(SetEndOfFile(file.Handle()));
    // Without an end, the pump would read nothing forever.
    Collector collected;
    CopyAllData(reader, collected);
    EXPECT_EQ(collected.text.size(), 10u);
    EXPECT_TRUE(reader.AtEnd());
}

TEST_F(FileReaderTest, WriterWritesAtItsPositionAndExtends) {
    FileWritingPath file(folder / "out");
    FileWriter writer(file, 4);
    writer.Write("ab", "ab" + 2).Write("", "");
    EXPECT_EQ(writer.Position(), 6u);
    FileWriter(file, 0).Write("0123", "0123" + 4);
    file.Close();
    EXPECT_EQ(ReadTestFile(folder / "out"), "0123ab");
}

TEST_F(FileReaderTest, WriterThroughAReadOnlyHandleFails) {
    FileLocation location = File("abc");
    FileWritingPath writing;
    static_cast<FileReadingPath&>(writing).FileReadingPath::Open(location);
    FileWriter writer(writing, 0);
    EXPECT_THROW(writer.Write("x", "x" + 1), FileIOError);
}

TEST_F(FileReaderTest, LoopWalksTheFileInChunks) {
    FileReadingPath file(File("0123456789"));
    char buffer[4];
    std::string seen;
    int chunks = 0;
    for (FileReadingLoop loop(WritableRange(buffer, sizeof buffer), file, 1); !loop.IsDone(); loop.NextChunk()) {
        seen += ToStdString(loop.Chunk());
        ++chunks;
    }
    EXPECT_EQ(seen, "123456789");
    EXPECT_EQ(chunks, 3);
}

TEST_F(FileReaderTest, LoopOverAnEmptyFileIsDoneAtOnce) {
    FileReadingPath file(File(""));
    char buffer[4];
    FileReadingLoop loop(WritableRange(buffer, sizeof buffer), file, 0);
    EXPECT_TRUE(loop.IsDone());
    EXPECT_TRUE(loop.Chunk().IsEmpty());
}

TEST_F(FileReaderTest, LoopFromBeyondTheEndThrows) {
    FileReadingPath file(File("abc"));
    char buffer[4];
    EXPECT_THROW(FileReadingLoop(WritableRange(buffer, sizeof buffer), file, 5), FileReadingLoopEndOfFileError);
}

TEST_F(FileReaderTest, LoopOverAFileThatShrinksThrowsInsteadOfSpinning) {
    FileWritingPath file(folder / "shrink");
    std::string content(100, 'x');
    FileWriter(file, 0).Write(content.data(), content.data() + content.size());
    char buffer[16];
    FileReadingLoop loop(WritableRange(buffer, sizeof buffer), file, 0);
    ASSERT_EQ(SetFilePointer(file.Handle(), 20, nullptr, FILE_BEGIN), 20u);
    ASSERT_TRUE(SetEndOfFile(file.Handle()));
    uint64_t seen = 0;
    EXPECT_THROW(
        for (;;) {
            seen += loop.Chunk().Size();
            loop.NextChunk();
        },
        FileReadingLoopEndOfFileError);
    EXPECT_EQ(seen, 20u);
}

} // namespace
