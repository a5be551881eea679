#include "foundation/ZlibFilter.h"

#include "ArchiveTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Runs the decompressor over the stream, offering at most inputPiece bytes
// and outputPiece bytes of room per call, until it is idle.
std::string DecompressInPieces(const std::string& stream, size_t inputPiece, size_t outputPiece) {
    ZlibDecompressor filter;
    std::string out;
    size_t position = 0;
    char room[4096];
    while (!filter.IsIdle()) {
        size_t take = std::min(inputPiece, stream.size() - position);
        ConstData input(stream.data() + position, take);
        WritableRange output(room, std::min(outputPiece, sizeof room));
        filter.Filter(input, output);
        position += take - input.Size();
        out.append(room, output.next);
    }
    EXPECT_EQ(position, stream.size());
    return out;
}

TEST(ZlibFilterTest, StartsWithoutResultAndNotIdle) {
    for (ZlibFilter::Mode mode : {ZlibFilter::Decompress, ZlibFilter::Compress}) {
        ZlibFilter filter(mode);
        EXPECT_EQ(filter.LastResult(), 0);
        EXPECT_FALSE(filter.IsIdle());
        EXPECT_EQ(filter.GetMode(), mode);
    }
}

TEST(ZlibFilterTest, DecompressesInAnyPieces) {
    const std::string content = NoisyBytes(3000) + std::string(20000, 'a') + "end";
    const std::string stream = Deflate(content);
    struct Case {
        size_t inputPiece;
        size_t outputPiece;
    } cases[] = {{1, 1}, {7, 3}, {1, 4096}, {100000, 1}, {100000, 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inputPiece << " input, " << c.outputPiece << " output");
        EXPECT_EQ(DecompressInPieces(stream, c.inputPiece, c.outputPiece), content);
    }
}

TEST(ZlibFilterTest, EmptyContentEndsTheStream) {
    EXPECT_EQ(DecompressInPieces(Deflate(""), 1, 1), "");
}

TEST(ZlibFilterTest, CompressesWhatZlibInflates) {
    const std::string content = NoisyBytes(10000) + std::string(10000, 'z');
    ZlibFilter filter(ZlibFilter::Compress);
    std::string stream;
    char room[100];
    for (size_t position = 0; position < content.size();) {
        ConstData input(content.data() + position, std::min<size_t>(333, content.size() - position));
        size_t offered = input.Size();
        WritableRange output(room, sizeof room);
        filter.Filter(input, output);
        position += offered - input.Size();
        stream.append(room, output.next);
    }
    while (!filter.IsIdle()) {
        WritableRange output(room, sizeof room);
        filter.Flush(output);
        stream.append(room, output.next);
    }
    EXPECT_EQ(filter.LastResult(), Z_STREAM_END);
    EXPECT_EQ(Inflate(stream, content.size()), content);
}

TEST(ZlibFilterTest, CorruptOrCutStreamsThrowZlibError) {
    const std::string stream = Deflate(NoisyBytes(5000));
    {
        // Not a zlib header.
        ZlibDecompressor filter;
        std::string garbage = "\x12\x34\x56\x78";
        ConstData input(garbage.data(), garbage.size());
        char room[64];
        WritableRange output(room, sizeof room);
        EXPECT_THROW(filter.Filter(input, output), ZlibError);
        EXPECT_EQ(filter.LastResult(), Z_DATA_ERROR);
        EXPECT_FALSE(filter.IsIdle());
    }
    {
        // Half a stream, then the finishing flush.
        ZlibDecompressor filter;
        std::string out(10000, '\0');
        ConstData input(stream.data(), stream.size() / 2);
        WritableRange output(&out[0], out.size());
        filter.Filter(input, output);
        EXPECT_TRUE(input.IsEmpty());
        EXPECT_THROW(filter.Flush(output), ZlibError);
        EXPECT_EQ(filter.LastResult(), Z_BUF_ERROR);
    }
    {
        // Half a stream, then a call without input.
        ZlibDecompressor filter;
        std::string out(10000, '\0');
        ConstData input(stream.data(), stream.size() / 2);
        WritableRange output(&out[0], out.size());
        filter.Filter(input, output);
        ConstData none;
        EXPECT_THROW(filter.Filter(none, output), ZlibError);
    }
}

TEST(ZlibFilterTest, FinishedStreamTakesNoMoreInput) {
    const std::string stream = Deflate("content") + "trailing bytes";
    ZlibDecompressor filter;
    char room[64];
    ConstData input(stream.data(), stream.size());
    WritableRange output(room, sizeof room);
    filter.Filter(input, output);
    ASSERT_TRUE(filter.IsIdle());
    EXPECT_EQ(std::string(room, output.next), "content");
    EXPECT_EQ(std::string(input.begin, input.end), "trailing bytes");
    filter.Filter(input, output);
    EXPECT_TRUE(filter.IsIdle());
    EXPECT_EQ(std::string(input.begin, input.end), "trailing bytes");
    EXPECT_EQ(std::string(room, output.next), "content");
}

} // namespace
