#include "foundation/URLCoder.h"

#include <gtest/gtest.h>

#include <string>

TEST(URLDecodeString, DecodesEscapesAndPassesMalformedOnesThrough) {
    struct {
        const char* encoded;
        const char* decoded;
    } const cases[] = {
        {"%41", "A"},   {"%4", ""}, {"%4G", "%4G"},     {"%%41", "%A"},         {"100%", "100"}, {"a%2fb%2Fc", "a/b/c"},
        {"%zz", "%zz"}, {"", ""},   {"plain", "plain"}, {"%e9%C3", "\xE9\xC3"}, {"%G1%", "%G1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.decoded, URLDecodeString(ConstData(c.encoded))) << c.encoded;
}

namespace {
// Runs the decoder over pieces of input, each with the given output room.
std::string DecodeInPieces(URLDecoder& decoder, std::initializer_list<const char*> pieces, size_t room) {
    std::string result;
    for (const char* piece : pieces) {
        ConstData input(piece);
        do {
            char buffer[16];
            WritableRange output(buffer, buffer + room);
            decoder.Filter(input, output);
            result.append(buffer, output.next);
        } while (!input.IsEmpty());
    }
    return result;
}

std::string Flush(DataFilter& filter, size_t room) {
    char buffer[16];
    WritableRange output(buffer, buffer + room);
    filter.Flush(output);
    return std::string(buffer, output.next);
}
} // namespace

TEST(URLDecoder, ResumesAcrossPiecesAndFullOutputs) {
    URLDecoder decoder;
    EXPECT_EQ("xA", DecodeInPieces(decoder, {"x%", "4", "1"}, 16));
    EXPECT_TRUE(decoder.IsIdle());
    EXPECT_EQ("%4Gz", DecodeInPieces(decoder, {"%4Gz"}, 1)) << "a held digit waits for room";
}

TEST(URLDecoder, FlushWritesAnUnfinishedEscapeLiterally) {
    URLDecoder afterDigit;
    DecodeInPieces(afterDigit, {"%4"}, 16);
    EXPECT_FALSE(afterDigit.IsIdle());
    EXPECT_EQ("", Flush(afterDigit, 0)) << "no room: nothing changes";
    EXPECT_FALSE(afterDigit.IsIdle());
    EXPECT_EQ("%4", Flush(afterDigit, 16));
    EXPECT_TRUE(afterDigit.IsIdle());

    URLDecoder afterPercent;
    DecodeInPieces(afterPercent, {"%"}, 16);
    EXPECT_EQ("%", Flush(afterPercent, 16));

    URLDecoder tooLittleRoom;
    DecodeInPieces(tooLittleRoom, {"%4"}, 16);
    char buffer[1];
    WritableRange output(buffer, buffer + 1);
    EXPECT_THROW(tooLittleRoom.Flush(output), DataOverflow);
}

TEST(URLEncodeString, UserInfoEscapesEverythingOutsideTheAllowedSet) {
    const CharacterSet& userInfo = URLUserInfoCharacters();
    EXPECT_EQ("a%20b%3ac@d~e", URLEncodeString(ConstData("a b:c@d~e"), userInfo));
    EXPECT_EQ("!$%&'()*+,-.;=@_~AZaz09", URLEncodeString(ConstData("!$%&'()*+,-.;=@_~AZaz09"), userInfo));
    const std::string escaped = " \"#/:<>?[\\]^`{|}\x7F\x01\xFF";
    for (char byte : escaped) {
        std::string encoded = URLEncodeString(ConstData(&byte, 1), userInfo);
        ASSERT_EQ(3u, encoded.size()) << static_cast<int>(static_cast<unsigned char>(byte));
        EXPECT_EQ('%', encoded[0]);
        EXPECT_EQ(byte, static_cast<char>(std::stoi(encoded.substr(1), nullptr, 16)));
    }
    EXPECT_EQ("%00", URLEncodeString(ConstData("\0", 1), userInfo));
    EXPECT_EQ("", URLEncodeString(ConstData(""), userInfo));
}

TEST(URLEncoder, DigitsThatDoNotFitWaitForTheNextCallOrFlush) {
    URLEncoder encoder(URLUserInfoCharacters());
    ConstData input(" a");
    char buffer[2];
    WritableRange output(buffer, buffer + 2);
    encoder.Filter(input, output);
    EXPECT_EQ("%2", std::string(buffer, 2));
    EXPECT_FALSE(encoder.IsIdle());
    EXPECT_EQ("", Flush(encoder, 0)) << "no room is no error";
    EXPECT_EQ("0", Flush(encoder, 16));
    EXPECT_TRUE(encoder.IsIdle());

    char rest[4];
    WritableRange more(rest, rest + 4);
    encoder.Filter(input, more);
    EXPECT_EQ("a", std::string(rest, more.next));
}
