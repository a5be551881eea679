#include "foundation/CompressedFileReader.h"

#include "ArchiveTestData.h"
#include "StreamTestStages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Reads the reader to its end in ranges of at most `range` bytes.
std::string ReadAll(CompressedFileReader& reader, size_t range) {
    std::string out;
    std::string buffer(range, '\0');
    while (!reader.AtEnd()) {
        WritableRange output(&buffer[0], range);
        reader.ReadSome(output);
        out.append(buffer.data(), output.next);
    }
    return out;
}

// A source whose bytes after `streamEnd` must never be asked for: no read
// crosses that offset, and a read that starts there throws. A reader that
// feeds its finished decompressor would otherwise spin on the rest.
class StreamEndSource : public MemorySource {
public:
    StreamEndSource(std::string content, size_t streamEnd, size_t piece)
        : MemorySource(std::move(content), piece), streamEnd(streamEnd) {}
    void ReadSome(WritableRange& output) override {
        if (position >= streamEnd)
            throw std::logic_error("read past the end of the zlib stream");
        WritableRange part(output.next, std::min(output.Size(), streamEnd - position));
        MemorySource::ReadSome(part);
        output.next = part.next;
    }
    size_t streamEnd;
};

TEST(CompressedFileReaderTest, ReadsTheContentWhateverThePieces) {
    const std::string contents[] = {"", "hello", NoisyBytes(70000) + std::string(50000, 'x')};
    struct Pieces {
        size_t source;
        size_t range;
    } pieces[] = {{1 << 20, 1 << 16}, {1 << 20, 1}, {1000, 700}, {1, 5000}, {32768, 1024}};
    for (const std::string& content : contents) {
        for (const Pieces& p : pieces) {
            SCOPED_TRACE(testing::Message()
                         << content.size() << " bytes, source " << p.source << ", range " << p.range);
            MemorySource source(CompressedFile(content), p.source);
            CompressedFileReader reader;
            reader.Open(&source);
            EXPECT_EQ(reader.AtEnd(), content.empty());
            EXPECT_EQ(ReadAll(reader, p.range), content);
            EXPECT_TRUE(reader.AtEnd());
            EXPECT_EQ(reader.Count(), CompressedFileReader::HeaderSize + content.size());
            EXPECT_TRUE(source.AtEnd());
        }
    }
}

TEST(CompressedFileReaderTest, WholeRangeReadsThrowNoMoreDataAtTheEnd) {
    MemorySource source(CompressedFile("0123456789"));
    CompressedFileReader reader;
    reader.Open(&source);
    char buffer[6];
    reader.Read(buffer, buffer + 6);
    EXPECT_EQ(std::string(buffer, 6), "012345");
    EXPECT_THROW(reader.Read(buffer, buffer + 6), NoMoreData);
    EXPECT_EQ(std::string(buffer, 4), "6789");
}

TEST(CompressedFileReaderTest, NotOpenedIsAtEnd) {
    CompressedFileReader reader;
    EXPECT_TRUE(reader.AtEnd());
    char buffer[4];
    WritableRange output(buffer, sizeof buffer);
    reader.ReadSome(output);
    EXPECT_EQ(output.next, buffer);
}

TEST(CompressedFileReaderTest, AnyWrongMagicByteIsNotRecognized) {
    const std::string file = CompressedFile("content");
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        std::string wrong = file;
        wrong[i] ^= 0x20;
        MemorySource source(wrong);
        CompressedFileReader reader;
        EXPECT_THROW(reader.Open(&source), FileStartingBytesNotRecognized);
    }
    MemorySource source(file);
    CompressedFileReader reader;
    EXPECT_NO_THROW(reader.Open(&source));
}

TEST(CompressedFileReaderTest, ShortHeaderThrowsNoMoreData) {
    for (size_t length : {0, 5, 8, 11}) {
        SCOPED_TRACE(length);
        MemorySource source(CompressedFileHeader().substr(0, length));
        CompressedFileReader reader;
        EXPECT_THROW(reader.Open(&source), NoMoreData);
    }
}

TEST(CompressedFileReaderTest, CutOrCorruptStreamThrowsZlibError) {
    const std::string content = NoisyBytes(40000);
    const std::string file = CompressedFile(content);
    std::string corrupt = file;
    corrupt[corrupt.size() / 2] ^= 0x55;
    corrupt[corrupt.size() / 2 + 1] ^= 0x55;
    std::string badCheck = file;
    badCheck.back() ^= 1;
    const std::string cases[] = {
        CompressedFileHeader(),          // no stream at all
        file.substr(0, 14),              // the zlib header only
        file.substr(0, file.size() / 2), // half the stream
        file.substr(0, file.size() - 1), // the check cut short
        corrupt,                         // damaged deflate data
        badCheck,                        // wrong Adler-32
    };
    for (const std::string& data : cases) {
        SCOPED_TRACE(data.size());
        MemorySource source(data, 1000);
        CompressedFileReader reader;
        EXPECT_THROW(
            {
                reader.Open(&source);
                ReadAll(reader, 4096);
            },
            ZlibError);
    }
}

TEST(CompressedFileReaderTest, StopsAtTheEndOfTheZlibStream) {
    const std::string content = NoisyBytes(3000) + "last";
    const std::string file = CompressedFile(content);
    for (size_t trailing : {size_t(1), size_t(40000)}) {
        for (size_t piece : {size_t(1), size_t(1000), size_t(1 << 20)}) {
            SCOPED_TRACE(testing::Message() << trailing << " trailing bytes, pieces of " << piece);
            const std::string rest = NoisyBytes(trailing, 7);
            StreamEndSource source(file + rest, file.size(), piece);
            CompressedFileReader reader;
            reader.Open(&source);
            EXPECT_EQ(ReadAll(reader, 512), content);
            EXPECT_TRUE(reader.AtEnd());
            EXPECT_EQ(source.Rest(), rest);
            char buffer[8];
            WritableRange output(buffer, sizeof buffer);
            reader.ReadSome(output);
            EXPECT_EQ(output.next, buffer);
        }
    }
}

TEST(CompressedFileReaderTest, ByteLimitIsTestedWhenAReadStarts) {
    const std::string content = NoisyBytes(10000);
    const uint64_t total = CompressedFileReader::HeaderSize + content.size();
    struct Case {
        uint64_t limit;
        bool exceeded;
    } cases[] = {{0, false}, {total, false}, {total + 1, false}, {total - 1, true}, {12, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        MemorySource source(CompressedFile(content));
        CompressedFileReader reader;
        reader.SetByteLimit(c.limit);
        EXPECT_EQ(reader.ByteLimit(), c.limit);
        reader.Open(&source);
        if (c.exceeded) {
            EXPECT_THROW(ReadAll(reader, 1000), UntrustedByteLimitExceeded);
            EXPECT_GT(reader.Count(), c.limit);
        } else {
            EXPECT_EQ(ReadAll(reader, 1000), content);
        }
    }
}

} // namespace
