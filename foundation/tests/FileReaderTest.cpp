#include "foundation/FileReader.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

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

// Each read and write goes where it says, whatever the handle's file pointer
// was left at by the calls before it.
TEST_F(FileReaderTest, ReadsAtOutOfOrderPositionsOnOneHandle) {
    std::string content;
    for (int i = 0; i < 5000; ++i)
        content += static_cast<char>('a' + i % 23);
    FileReadingPath file(File(content));
    struct Step {
        int reader;
        size_t length;
    };
    const uint64_t starts[] = {0, 4000, 1234, 4999};
    // Readers of one handle take turns; each must carry on where it left off.
    const Step steps[] = {{1, 10}, {0, 2048}, {2, 1}, {1, 500}, {3, 8}, {0, 7}, {2, 2048}, {0, 2048}, {1, 2048}};
    std::vector<FileReader> readers;
    for (uint64_t start : starts)
        readers.emplace_back(file, start);
    std::vector<uint64_t> expected(std::begin(starts), std::end(starts));
    char buffer[2048];
    for (const Step& step : steps) {
        FileReader& reader = readers[step.reader];
        WritableRange output(buffer, step.length);
        reader.ReadSome(output);
        size_t length = std::min<uint64_t>(step.length, content.size() - expected[step.reader]);
        EXPECT_EQ(std::string(buffer, output.next), content.substr(expected[step.reader], length))
            << step.reader << " at " << expected[step.reader];
        expected[step.reader] += length;
        EXPECT_EQ(reader.Position(), expected[step.reader]);
    }
    // The file pointer moved by someone else does not move the readers.
    ASSERT_EQ(SetFilePointer(file.Handle(), 3, nullptr, FILE_BEGIN), 3u);
    WritableRange output(buffer, 5);
    readers[2].ReadSome(output);
    EXPECT_EQ(std::string(buffer, output.next), content.substr(expected[2], 5));

    // A reader that owns the pointer starts wherever the others left it and
    // then reads on from its own position.
    FileReader owner(file, 1000, FileReader::FilePointer::Own);
    std::string owned;
    while (!owner.AtEnd()) {
        WritableRange part(buffer, 777);
        owner.ReadSome(part);
        owned.append(buffer, part.next);
    }
    EXPECT_TRUE(owned == content.substr(1000));
    // And a shared reader after it still reads at its own position.
    WritableRange after(buffer, 4);
    readers[1].ReadSome(after);
    EXPECT_EQ(std::string(buffer, after.next), content.substr(expected[1], 4));
}

TEST_F(FileReaderTest, WritersAndReadersTakeTurnsOnOneHandle) {
    FileWritingPath file(folder / "turns");
    FileWriter tail(file, 6);
    FileWriter head(file, 0);
    tail.Write("ghi", "ghi" + 3);
    head.Write("abc", "abc" + 3);
    tail.Write("jk", "jk" + 2);
    head.Write("def", "def" + 3);
    FileReader reader(file, 4);
    char buffer[3];
    reader.Read(buffer, buffer + 3);
    EXPECT_EQ(std::string(buffer, 3), "efg");
    FileWriter(file, 0).Write("A", "A" + 1);
    FileReader(file, 0).Read(buffer, buffer + 2);
    EXPECT_EQ(std::string(buffer, 2), "Ab");
    reader.Read(buffer, buffer + 3);
    EXPECT_EQ(std::string(buffer, 3), "hij");
    file.Close();
    EXPECT_EQ(ReadTestFile(folder / "turns"), "Abcdefghijk");
}

// A reader or writer whose handle was closed under it fails as a seek would.
TEST_F(FileReaderTest, ClosedHandleFailsAsASeek) {
    FileWritingPath file(folder / "closed");
    FileWriter(file, 0).Write("abc", "abc" + 3);
    FileReader reader(file, 0);
    FileWriter writer(file, 1);
    file.Close();
    char buffer[2];
    try {
        reader.Read(buffer, buffer + 2);
        ADD_FAILURE() << "read through a closed handle";
    } catch (const FileSeekError& error) {
        EXPECT_EQ(error.Code(), 0u);
    }
    try {
        writer.Write("x", "x" + 1);
        ADD_FAILURE() << "write through a closed handle";
    } catch (const FileSeekError& error) {
        EXPECT_EQ(error.Code(), 0u);
    }
}

// A loop reads on without seeking; its read after the handle was closed still
// fails as the seek would have.
TEST_F(FileReaderTest, LoopOverAClosedHandleFailsAsASeek) {
    FileReadingPath file(File("0123456789"));
    char buffer[4];
    FileReadingLoop loop(WritableRange(buffer, sizeof buffer), file, 0);
    EXPECT_EQ(ToStdString(loop.Chunk()), "0123");
    file.Close();
    try {
        loop.NextChunk();
        ADD_FAILURE() << "read through a closed handle";
    } catch (const FileSeekError& error) {
        EXPECT_EQ(error.Code(), 0u);
    }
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
