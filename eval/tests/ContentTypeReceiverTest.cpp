#include "eval/ContentTypeReceiver.h"

#include "eval/tests/EventLog.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct ContentTypeCase {
    const char* name;
    std::string value;
    int id;
    std::string boundary;
    std::string type;
    std::string charset;
    std::string protocol;
    int micalg;
};

std::string S(ConstData range) {
    return std::string(range.begin, range.end);
}

// Read with the default id 0x4000, so that a kept default shows.
constexpr int defaultId = 0x4000;

const ContentTypeCase contentTypeCases[] = {
    {"SignedInCapitals", "Multipart/Signed; boundary=\"abc\"; micalg=SHA1; protocol=\"application/pkcs7-signature\"",
     0x500B, "abc", "", "", "application/pkcs7-signature", 2},
    {"RelatedKeepsTypeAsWritten", "multipart/related; type=\"Application/x-Sarnic-Site-Masthead\"; boundary=xyz",
     0x5009, "xyz", "Application/x-Sarnic-Site-Masthead", "", "", 0},
    {"TypeAloneKeepsDefault", "text", defaultId, "", "", "", "", 0},
    {"UnknownTopLevel", "foo/plain", 0x7000, "", "", "", "", 0},
    {"UnknownSubtype", "multipart/x-unknown", 0x500E, "", "", "", "", 0},
    {"UnknownApplication", "application/x-unknown", 0x402F, "", "", "", "", 0},
    {"CharsetLowered", "text/html; Charset=UTF-8", 0x0003, "", "", "utf-8", "", 0},
    {"MicalgList", "multipart/signed; micalg=\"md5, sha1\"", 0x500B, "", "", "", "", 3},
    {"MicalgUnknownNames", "multipart/signed; micalg=\"sha256,rsa-md5\"", 0x500B, "", "", "", "", 1},
    {"NestedCommentSkipped", "multipart/related (a (nested) comment); boundary=q", 0x5009, "q", "", "", "", 0},
    {"LastParameterWins", "multipart/mixed; boundary=one; boundary=\"two\"", 0x5000, "two", "", "", "", 0},
    {"UnquotedTypeEndsAtSlash", "multipart/related; type=Application/x-Sarnic-Site-Masthead", 0x500E, "", "Application",
     "", "", 0},
    {"FullStopInTokens", "application/vnd.ms-excel; boundary=a.b", 0x4019, "a.b", "", "", "", 0},
    {"FullStopInVersionedSubtype", "Application/WordPerfect5.1", 0x400F, "", "", "", "", 0},
    {"UnknownParameterIgnored", "text/plain; name=x; format=flowed", 0x0000, "", "", "", "", 0},
    {"LongBoundaryCut", "multipart/mixed; boundary=" + std::string(100, 'b'), 0x5000, std::string(80, 'b'), "", "", "",
     0},
    {"LongCharsetCut", "text/plain; charset=" + std::string(50, 'C'), 0x0000, "", "", std::string(40, 'c'), "", 0},
};

class ContentTypeReceiverTest : public testing::TestWithParam<ContentTypeCase> {};

TEST_P(ContentTypeReceiverTest, ReadsIdAndParameters) {
    const ContentTypeCase& c = GetParam();
    for (size_t pieceSize : pieceSizes) {
        ContentTypeReceiver receiver;
        receiver.Reset(defaultId);
        StructuredFieldMaker maker(&receiver);
        Feed(maker, c.value, pieceSize);
        EXPECT_EQ(receiver.Id(), c.id) << "pieces of " << pieceSize;
        EXPECT_EQ(S(receiver.Boundary()), c.boundary);
        EXPECT_EQ(S(receiver.Type()), c.type);
        EXPECT_EQ(S(receiver.Charset()), c.charset);
        EXPECT_EQ(S(receiver.Protocol()), c.protocol);
        EXPECT_EQ(receiver.Micalg(), c.micalg);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ContentTypeReceiverTest, testing::ValuesIn(contentTypeCases),
                         [](const testing::TestParamInfo<ContentTypeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ContentTypeReceiver, ResetEmptiesEveryParameter) {
    ContentTypeReceiver receiver;
    StructuredFieldMaker maker(&receiver);
    Feed(maker, "multipart/signed; boundary=b; type=t; charset=c; protocol=p; micalg=md5", 0);
    receiver.Reset(0);
    EXPECT_EQ(receiver.Id(), 0);
    EXPECT_TRUE(receiver.Boundary().IsEmpty());
    EXPECT_TRUE(receiver.Type().IsEmpty());
    EXPECT_TRUE(receiver.Charset().IsEmpty());
    EXPECT_TRUE(receiver.Protocol().IsEmpty());
    EXPECT_EQ(receiver.Micalg(), 0);
}

TEST(ContentTypeReceiver, OfTwoFieldsTheLastDecides) {
    ContentTypeReceiver receiver;
    receiver.Reset(0);
    StructuredFieldMaker maker(&receiver);
    Feed(maker, "text/plain; boundary=a", 0);
    Feed(maker, "multipart/signed", 0);
    EXPECT_EQ(receiver.Id(), 0x500B);
    EXPECT_EQ(S(receiver.Boundary()), "a");
}

TEST(ContentTypeReceiver, EveryListedNameHasItsId) {
    struct NameCase {
        const char* name;
        int id;
    };
    const NameCase cases[] = {
        {"text/plain", 0x0},
        {"text/richtext", 0x1},
        {"text/tab-separated-values", 0x2},
        {"text/html", 0x3},
        {"text/enriched", 0x4},
        {"text/rfc822-headers", 0x5},
        {"text/rtf", 0x6},
        {"image/jpeg", 0x1000},
        {"image/gif", 0x1001},
        {"image/g3fax", 0x1002},
        {"image/ief", 0x1003},
        {"image/tiff", 0x1004},
        {"image/x-pict", 0x1005},
        {"image/x-bmp", 0x1006},
        {"audio/basic", 0x2000},
        {"audio/x-aiff", 0x2001},
        {"audio/x-wav", 0x2002},
        {"audio/x-mpeg", 0x2003},
        {"audio/x-midi", 0x2004},
        {"video/mpeg", 0x3000},
        {"video/x-mpeg", 0x3000},
        {"video/quicktime", 0x3001},
        {"video/x-msvideo", 0x3002},
        {"application/octet-stream", 0x4000},
        {"application/postscript", 0x4001},
        {"application/oda", 0x4002},
        {"application/atomicmail", 0x4003},
        {"application/andrew-inset", 0x4004},
        {"application/slate", 0x4005},
        {"application/wita", 0x4006},
        {"application/dec-dx", 0x4007},
        {"application/dca-rft", 0x4008},
        {"application/activemessage", 0x4009},
        {"application/rtf", 0x400A},
        {"application/applefile", 0x400B},
        {"application/mac-binhex40", 0x400C},
        {"application/x-hqx", 0x400C},
        {"application/news-message-id", 0x400D},
        {"application/news-transmission", 0x400E},
        {"application/wordperfect5.1", 0x400F},
        {"application/pdf", 0x4010},
        {"application/x-pdf", 0x4010},
        {"application/zip", 0x4011},
        {"application/x-zip", 0x4011},
        {"application/macwriteii", 0x4012},
        {"application/msword", 0x4013},
        {"application/remote-printing", 0x4014},
        {"application/pgp-encrypted", 0x4015},
        {"application/pgp-keys", 0x4016},
        {"application/pgp-signature", 0x4017},
        {"application/pkcs7-signature", 0x4018},
        {"application/x-pkcs7-signature", 0x4018},
        {"application/vnd.ms-excel", 0x4019},
        {"application/x-excel", 0x4019},
        {"application/x-applescript", 0x401A},
        {"application/x-gzip", 0x401B},
        {"application/x-stuffit", 0x401C},
        {"application/x-macbinary", 0x401D},
        {"application/x-compress", 0x401E},
        {"application/x-compressed", 0x401E},
        {"application/x-tar", 0x401F},
        {"application/x-sarnic-windows-findfile", 0x4020},
        {"application/x-sarnic-windows-shell", 0x4021},
        {"application/x-sarnic-windows-edit", 0x4022},
        {"application/x-sarnic-windows-registry", 0x4023},
        {"application/x-sarnic-windows-script", 0x4024},
        {"application/x-korvane-analysis-template", 0x4025},
        {"application/x-korvane-pelcast-action", 0x4026},
        {"application/x-korvane-pelcast-analysis", 0x4027},
        {"application/x-korvane-pelcast-property", 0x4028},
        {"application/x-korvane-pelcast-property-reference", 0x4029},
        {"application/x-sh", 0x402A},
        {"application/x-python", 0x402B},
        {"application/x-sarnic-module", 0x402C},
        {"application/x-x509-user-cert", 0x402D},
        {"application/x-korvane-travixinstructions", 0x402E},
        {"multipart/mixed", 0x5000},
        {"multipart/alternative", 0x5001},
        {"multipart/digest", 0x5002},
        {"multipart/parallel", 0x5003},
        {"multipart/appledouble", 0x5004},
        {"multipart/byteranges", 0x5005},
        {"multipart/header-set", 0x5006},
        {"multipart/encrypted", 0x5007},
        {"multipart/form-data", 0x5008},
        {"multipart/related", 0x5009},
        {"multipart/report", 0x500A},
        {"multipart/signed", 0x500B},
        {"multipart/voice-message", 0x500C},
        {"multipart/x-directory2", 0x500D},
        {"message/rfc822", 0x6000},
        {"message/partial", 0x6001},
        {"message/external-body", 0x6002},
        {"message/news", 0x6003},
        {"message/http", 0x6004},
        {"message/delivery-status", 0x6005},
    };
    for (const NameCase& c : cases) {
        const char* slash = std::strchr(c.name, '/');
        ASSERT_NE(slash, nullptr);
        int top = ContentTypeReceiver::TopLevelIndex(ConstData(c.name, slash));
        EXPECT_EQ(top, c.id >> 12) << c.name;
        EXPECT_EQ(ContentTypeReceiver::SubtypeId(top, ConstData(slash + 1)), c.id) << c.name;

        ContentTypeReceiver receiver;
        StructuredFieldMaker maker(&receiver);
        Feed(maker, c.name, 0);
        EXPECT_EQ(receiver.Id(), c.id) << c.name << " as a field value";
    }
    EXPECT_EQ(ContentTypeReceiver::TopLevelIndex("model"), 7);
    EXPECT_EQ(ContentTypeReceiver::SubtypeId(7, "plain"), 0x7000);
}

TEST(HashAlgorithmReceiver, NamesGiveTheirBits) {
    struct MicalgCase {
        std::string value;
        int bits;
    };
    const MicalgCase cases[] = {
        {"md5", 1},
        {"pgp-md5", 1},
        {"PGP-SHA1", 2},
        {"rsa-md5", 1},
        {"rsa-sha1", 2},
        {"sha1", 2},
        {"md5, sha1", 3},
        {"sha-256", 0},
        {"", 0},
        {" m d\t5 ", 1},
        {",,sha1,", 2},
        {"md5,md4", 1},
        {std::string(20, 'a'), 0},
    };
    for (const MicalgCase& c : cases) {
        int bits = -1;
        HashAlgorithmReceiver receiver(&bits);
        Feed(receiver, c.value, 0);
        EXPECT_EQ(bits, c.bits) << c.value;
    }
}

TEST(HashAlgorithmReceiver, OverLongEntryOverflows) {
    int bits = 0;
    HashAlgorithmReceiver receiver(&bits);
    EXPECT_THROW(Feed(receiver, "md5," + std::string(21, 'a'), 0), DataOverflow);

    ContentTypeReceiver contentType;
    StructuredFieldMaker maker(&contentType);
    EXPECT_THROW(Feed(maker, "multipart/signed; micalg=" + std::string(21, 'x'), 1), DataOverflow);
}

} // namespace
