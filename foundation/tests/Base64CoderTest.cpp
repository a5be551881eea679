#include "foundation/Base64Coder.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Feeds the input through the filter with at most `room` bytes of output per
// call, then flushes until idle.
std::string Code(DataFilter& filter, const std::string& text, size_t room = 256) {
    std::string result;
    ConstData input(text.data(), text.size());
    char buffer[256];
    do {
        WritableRange output(buffer, buffer + room);
        filter.Filter(input, output);
        result.append(buffer, output.next);
    } while (!input.IsEmpty());
    while (!filter.IsIdle()) {
        WritableRange output(buffer, buffer + 256);
        filter.Flush(output);
        result.append(buffer, output.next);
    }
    return result;
}

struct Vector {
    const char* plain;
    const char* encoded;
};
const Vector StandardVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xFB\xFF", "+/8="},
};
} // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : StandardVectors) {
        Base64Encoder encoder;
        EXPECT_EQ(v.encoded, Code(encoder, v.plain)) << v.plain;
        Base64Decoder decoder;
        EXPECT_EQ(v.plain, Code(decoder, v.encoded)) << v.encoded;
    }
}

TEST(Base64, OutputOfOneByteAtATimeGivesTheSameText) {
    for (const Vector& v : StandardVectors) {
        Base64Encoder encoder;
        EXPECT_EQ(v.encoded, Code(encoder, v.plain, 1)) << v.plain;
        Base64Decoder decoder;
        EXPECT_EQ(v.plain, Code(decoder, v.encoded, 1)) << v.encoded;
    }
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    Base64Encoder encoder;
    std::string encoded = Code(encoder, bytes);
    EXPECT_EQ(std::string::npos, encoded.find_first_of("\r\n")) << "no line breaks";
    Base64Decoder decoder;
    EXPECT_EQ(bytes, Code(decoder, encoded));
}

TEST(Base64Decoder, SkipsEveryByteOutsideTheAlphabet) {
    const char* texts[] = {"Zm9v\r\nYmFy", " Z m 9 v Y m F y ", "Zm9v=YmFy==", "Z\tm9\x80vYm*Fy"};
    for (const char* text : texts) {
        Base64Decoder decoder;
        EXPECT_EQ("foobar", Code(decoder, text)) << text;
    }
}

TEST(Base64Decoder, StopsWhenTheOutputIsFullAndLeavesTheRest) {
    Base64Decoder decoder;
    ConstData input("Zm9vYmFy");
    char buffer[2];
    WritableRange output(buffer, buffer + 2);
    decoder.Filter(input, output);
    EXPECT_EQ("fo", std::string(buffer, 2));
    EXPECT_FALSE(input.IsEmpty());
    char rest[8];
    WritableRange more(rest, rest + 8);
    decoder.Filter(input, more);
    EXPECT_EQ("obar", std::string(rest, more.next));
}

TEST(Base64Encoder, FlushWithoutRoomForThePaddingOverflows) {
    Base64Encoder encoder;
    ConstData input("f");
    char buffer[8];
    WritableRange output(buffer, buffer + 8);
    encoder.Filter(input, output);
    EXPECT_EQ("Z", std::string(buffer, output.next));
    char small[2];
    WritableRange tight(small, small + 2);
    EXPECT_THROW(encoder.Flush(tight), DataOverflow);
}
