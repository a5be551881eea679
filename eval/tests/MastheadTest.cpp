#include "eval/MastheadReader.h"
#include "eval/MastheadRequiresFips.h"
#include "eval/NoAuthorizedSignature.h"
#include "eval/tests/EventLog.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileIOError.h"
#include "foundation/FileReadingPath.h"
#include "foundation/TempLocation.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string S(ConstData range) {
    return std::string(range.begin, range.end);
}

const std::string mastheadContentType =
    "Content-Type: multipart/related; type=\"Application/x-Sarnic-Site-Masthead\"; boundary=\"rel\"\r\n";

// A masthead-typed multipart/related message with the given header lines
// (each ended by CR LF) after its Content-Type field.
std::string Related(const std::string& headers, const std::string& contentType = mastheadContentType) {
    return contentType + headers +
           "\r\n"
           "preamble\r\n"
           "--rel\r\nContent-Type: text/plain\r\n\r\nX-Sarnic-Site-Name: not a header of the masthead\r\n"
           "--rel--\r\n";
}

// A multipart/signed message around content, with header lines of its own.
std::string Signed(const std::string& content, const std::string& headers = "", const std::string& boundary = "sig") {
    return "Content-Type: multipart/signed; protocol=\"application/pkcs7-signature\"; micalg=sha1; boundary=\"" +
           boundary + "\"\r\n" + headers + "\r\n--" + boundary + "\r\n" + content + "\r\n--" + boundary +
           "\r\nContent-Type: application/pkcs7-signature\r\n\r\nMIIBsignature\r\n--" + boundary + "--\r\n";
}

// Remembers what the guard receiver was told.
class RecordingGuard : public GuardReceiverBase {
public:
    void Start() override { text.clear(); }
    void Receive(const char* begin, const char* end) override { text.append(begin, end); }
    void Reset() override { ++resets; }
    std::string text;
    int resets = 0;
};

// Reads a masthead message through the file reader's chain.
void ReadMasthead(const std::string& message, MastheadHeaderRecord& record, GuardReceiverBase& guard,
                  size_t pieceSize = 0) {
    MastheadReader reader(record, guard);
    Feed(reader.Input(), message, pieceSize);
}

MastheadHeaderRecord ReadHeaders(const std::string& headers) {
    MastheadHeaderRecord record;
    GuardReceiverBase guard;
    ReadMasthead(Signed(Related(headers)), record, guard);
    return record;
}

struct TextFieldCase {
    const char* name;
    size_t capacity;
    std::function<ConstData(const MastheadHeaderRecord&)> field;
};

TEST(MastheadHeaderSetMaker, EveryTextFieldTakesItsHeaderUpToItsCapacity) {
    using R = const MastheadHeaderRecord&;
    const TextFieldCase cases[] = {
        {"Date", 256, [](R r) { return r.date.Text(); }},
        {"From", 256, [](R r) { return r.from.Text(); }},
        {"Organization", 256, [](R r) { return r.organization.Text(); }},
        {"Subject", 256, [](R r) { return r.subject.Text(); }},
        {"X-KVE-Action-Lock-Controller", 32, [](R r) { return r.actionLockController.Text(); }},
        {"X-KVE-Action-Lock-Initial", 32, [](R r) { return r.actionLockInitial.Text(); }},
        {"X-KVE-Action-Lock-Omit-Site", 256, [](R r) { return r.actionLockOmitSite.Text(); }},
        {"X-KVE-Mirror-Download-URL", 256, [](R r) { return r.mirrorDownloadURL.Text(); }},
        {"X-KVE-Mirror-Gather-URL", 256, [](R r) { return r.mirrorGatherURL.Text(); }},
        {"X-Organization-Common-Name", 256, [](R r) { return r.organizationCommonName.Text(); }},
        {"X-Sarnic-Site-Assertion", 512, [](R r) { return r.siteAssertion.Text(); }},
        {"X-Sarnic-Site-BBS", 256, [](R r) { return r.siteBBS.Text(); }},
        {"X-Sarnic-Site-Codicil", 512, [](R r) { return r.siteCodicil.Text(); }},
        {"X-Sarnic-Site-Gather-URL", 256, [](R r) { return r.siteGatherURL.Text(); }},
        {"X-Sarnic-Site-Location", 256, [](R r) { return r.siteLocation.Text(); }},
        {"X-Sarnic-Site-Name", 256, [](R r) { return r.siteName.Text(); }},
        {"X-Sarnic-Site-Registration-URL", 256, [](R r) { return r.siteRegistrationURL.Text(); }},
        {"X-Sarnic-Site-Report-URL", 256, [](R r) { return r.siteReportURL.Text(); }},
        {"X-Site-Location-Absolute-Directory", 256, [](R r) { return r.siteLocationAbsoluteDirectory.Text(); }},
        {"X-Web-Page", 256, [](R r) { return r.webPage.Text(); }},
    };
    for (const TextFieldCase& c : cases) {
        MastheadHeaderRecord record = ReadHeaders(std::string(c.name) + ": first\r\n" + c.name + ": last value\r\n");
        EXPECT_EQ(S(c.field(record)), "last value") << c.name;
        std::string longValue(c.capacity + 10, 'v');
        longValue[0] = 'a';
        record = ReadHeaders(std::string(c.name) + ": " + longValue + "\r\n");
        EXPECT_EQ(S(c.field(record)), longValue.substr(0, c.capacity)) << c.name;
    }
}

TEST(MastheadHeaderSetMaker, IntegersAndTheirMalformedValues) {
    struct IntegerCase {
        std::string value;
        uint32_t read;
    };
    const IntegerCase cases[] = {
        {"1", 1},   {" 1 ", 1}, {"1 2", 12}, {"4294967295", 4294967295u}, {"4294967296", 0}, {"", 0},
        {"yes", 0}, {"12x", 0}, {"-1", 0},   {"99999999999", 0},
    };
    for (const IntegerCase& c : cases) {
        MastheadHeaderRecord record =
            ReadHeaders("X-Sarnic-Site-Serial-Number: " + c.value + "\r\nX-Sarnic-Site-Unique-Site-Id: " + c.value +
                        "\r\nX-KVE-Require-FIPS-Cryptography: " + c.value + "\r\n");
        EXPECT_EQ(record.serialNumber, c.read) << c.value;
        EXPECT_EQ(record.uniqueSiteId, c.read) << c.value;
        EXPECT_EQ(record.requireFipsCryptography, c.read) << c.value;
    }
    // A malformed value keeps what an earlier field stored.
    MastheadHeaderRecord record =
        ReadHeaders("X-Sarnic-Site-Serial-Number: 7\r\nX-Sarnic-Site-Serial-Number: 8 or so\r\n");
    EXPECT_EQ(record.serialNumber, 7u);
}

TEST(MastheadHeaderSetMaker, UpdateFrequencyWords) {
    struct PeriodCase {
        std::string value;
        int64_t microseconds;
    };
    const int64_t second = 1000000;
    const PeriodCase cases[] = {
        {"Two Weeks", 1209600 * second},
        {"fortnight", 86400 * second},
        {"", 86400 * second},
        {"day", 86400 * second},
        {"EIGHT HOURS", 28800 * second},
        {"fifteen minutes", 900 * second},
        {"half day", 43200 * second},
        {"half hour", 1800 * second},
        {"hour", 3600 * second},
        {"month", 2592000 * second},
        {"two days", 172800 * second},
        {"two months", 5184000 * second},
        {"week", 604800 * second},
        {"fifteen minutes and more", 86400 * second},
    };
    for (const PeriodCase& c : cases) {
        MastheadHeaderRecord record = ReadHeaders("X-Sarnic-Site-Update-Frequency: " + c.value + "\r\n");
        EXPECT_EQ(record.updateFrequency, c.microseconds) << c.value;
    }
}

TEST(MastheadHeaderSetMaker, MastheadVersionIsComparedWithTheReference) {
    struct VersionCase {
        std::string headers;
        int comparison;
    };
    const VersionCase cases[] = {
        {"X-Sarnic-Site-Masthead-Version: 2\r\n", MastheadVersionComparison::Equal},
        {"X-Sarnic-Site-Masthead-Version: 1\r\n", MastheadVersionComparison::Older},
        {"X-Sarnic-Site-Masthead-Version: 3\r\n", MastheadVersionComparison::Newer},
        {"X-Sarnic-Site-Masthead-Version: two\r\n", MastheadVersionComparison::None},
        {"", MastheadVersionComparison::None},
        {"X-Sarnic-Site-Masthead-Version: 1\r\nX-Sarnic-Site-Masthead-Version: 3\r\n",
         MastheadVersionComparison::Older},
        {"X-Sarnic-Site-Masthead-Version: 3\r\nX-Sarnic-Site-Masthead-Version: 2\r\n",
         MastheadVersionComparison::Equal},
    };
    for (const VersionCase& c : cases)
        EXPECT_EQ(ReadHeaders(c.headers).mastheadVersionComparison, c.comparison) << c.headers;
}

TEST(MastheadHeaderSetMaker, OmitSiteKeepsEarlierValuesInOrder) {
    MastheadHeaderRecord record = ReadHeaders("X-KVE-Action-Lock-Omit-Site: a\r\nX-KVE-Action-Lock-Omit-Site: b\r\n"
                                              "X-KVE-Action-Lock-Omit-Site: c\r\n");
    EXPECT_EQ(record.earlierActionLockOmitSites, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(S(record.actionLockOmitSite.Text()), "c");
}

TEST(MastheadHeaderSetMaker, RelevanceOfAnyLengthAlsoReachesTheGuard) {
    std::string relevance = "exists file \"" + std::string(1000, 'r') + "\"";
    MastheadHeaderRecord record;
    RecordingGuard guard;
    ReadMasthead(Signed(Related("X-Relevant-When: " + relevance + "\r\nX-Unknown: ignored\r\n")), record, guard, 3);
    EXPECT_EQ(record.relevance, relevance);
    EXPECT_EQ(guard.text, relevance);
    EXPECT_EQ(guard.resets, 2); // At Init and when the signed content starts.
}

TEST(MastheadMaker, NestedSignedLayersLeaveTheInnermostHeaders) {
    std::string inner = Related("Subject: inner\r\nX-KVE-Action-Lock-Omit-Site: i\r\n");
    std::string middle = Signed(inner, "Subject: middle\r\nX-KVE-Action-Lock-Omit-Site: m\r\nFrom: middle\r\n", "mid");
    for (size_t pieceSize : pieceSizes) {
        MastheadHeaderRecord record;
        GuardReceiverBase guard;
        ReadMasthead(Signed(middle, "Subject: outer\r\n"), record, guard, pieceSize);
        EXPECT_EQ(S(record.subject.Text()), "inner") << pieceSize;
        EXPECT_TRUE(record.from.IsEmpty());
        EXPECT_TRUE(record.earlierActionLockOmitSites.empty());
        EXPECT_EQ(S(record.actionLockOmitSite.Text()), "i");
    }
}

TEST(MastheadMaker, SignedContentMustBeAMasthead) {
    const std::string wrongContents[] = {
        Related("", "Content-Type: multipart/related; type=Application/x-Sarnic-Site-Masthead; boundary=rel\r\n"),
        Related("", "Content-Type: multipart/related; type=\"Application/x-Other\"; boundary=rel\r\n"),
        Related("", "Content-Type: multipart/mixed; boundary=rel\r\n"),
        "Subject: no content type\r\n\r\ntext\r\n",
        Signed("Content-Type: text/plain\r\n\r\ntext", "", "inner"),
    };
    for (const std::string& content : wrongContents) {
        MastheadHeaderRecord record;
        GuardReceiverBase guard;
        EXPECT_THROW(ReadMasthead(Signed(content), record, guard), NotAMasthead) << content;
    }
}

TEST(MastheadMaker, FollowsOnlyALimitedNumberOfSignedLayers) {
    auto wrapped = [](size_t layers) {
        std::string message = Related("X-KVE-Require-FIPS-Cryptography: 1\r\n");
        for (size_t i = 0; i < layers; ++i)
            message = Signed(message, "", "b" + std::to_string(i));
        return message;
    };
    MastheadHeaderRecord record;
    GuardReceiverBase guard;
    ReadMasthead(wrapped(MastheadMaker::MaximumSignedDepth + 1), record, guard);
    EXPECT_EQ(record.requireFipsCryptography, 1u);
    EXPECT_THROW(ReadMasthead(wrapped(MastheadMaker::MaximumSignedDepth + 2), record, guard), MastheadNestedTooDeeply);
}

// A masthead file of the test's own, removed when the test ends.
class MastheadFile {
public:
    explicit MastheadFile(const std::string& content) {
        WindowsPlatform::FileWritingPath file(location.Path());
        FileDataSink sink;
        sink.SetTarget(&file, 0);
        ReceiveAll(sink, ConstData(content.data(), content.size()));
    }
    const FileLocation& Path() const { return location.Path(); }

private:
    TempLocation location;
};

struct FipsCase {
    const char* name;
    std::string masthead;
    bool requiresFips;
};

const FipsCase fipsCases[] = {
    {"One", Signed(Related("X-KVE-Require-FIPS-Cryptography: 1\r\n")), true},
    {"Zero", Signed(Related("X-KVE-Require-FIPS-Cryptography: 0\r\n")), false},
    {"Empty", Signed(Related("X-KVE-Require-FIPS-Cryptography:\r\n")), false},
    {"Yes", Signed(Related("X-KVE-Require-FIPS-Cryptography: yes\r\n")), false},
    {"BlanksAround", Signed(Related("X-KVE-Require-FIPS-Cryptography:  1 \r\n")), true},
    {"Overflow", Signed(Related("X-KVE-Require-FIPS-Cryptography: 4294967296\r\n")), false},
    {"Missing", Signed(Related("Subject: site\r\n")), false},
    {"OnlyInOuterHeaders", Signed(Related(""), "X-KVE-Require-FIPS-Cryptography: 1\r\n"), false},
    {"TypeInLowerCase",
     Signed(Related("X-KVE-Require-FIPS-Cryptography: 1\r\n",
                    "Content-Type: multipart/related; type=\"application/x-sarnic-site-masthead\"; boundary=rel\r\n")),
     true},
    {"InnermostOfTwoSignedLayers",
     Signed(
         Signed(Related("X-KVE-Require-FIPS-Cryptography: 1\r\n"), "X-KVE-Require-FIPS-Cryptography: 0\r\n", "inner")),
     true},
    {"LineFeedsOnly",
     "Content-Type: multipart/signed; boundary=s\n\n--s\n" +
         std::string(mastheadContentType, 0, mastheadContentType.size() - 2) +
         "\nX-KVE-Require-FIPS-Cryptography: 1\n\n--rel--\n--s--\n",
     true},
};

class MastheadRequiresFipsTest : public testing::TestWithParam<FipsCase> {};

TEST_P(MastheadRequiresFipsTest, ReadsTheInnermostFipsHeader) {
    MastheadFile file(GetParam().masthead);
    EXPECT_EQ(MastheadRequiresFips(file.Path()), GetParam().requiresFips);
}

INSTANTIATE_TEST_SUITE_P(Mastheads, MastheadRequiresFipsTest, testing::ValuesIn(fipsCases),
                         [](const testing::TestParamInfo<FipsCase>& info) { return std::string(info.param.name); });

TEST(MastheadRequiresFips, FailuresPassToTheCaller) {
    {
        MastheadFile file(Related("X-KVE-Require-FIPS-Cryptography: 1\r\n"));
        EXPECT_THROW(MastheadRequiresFips(file.Path()), NotASignedMessage);
    }
    {
        MastheadFile file(Signed(Related("X-KVE-Require-FIPS-Cryptography: 1\r\n",
                                         "Content-Type: multipart/related; type=Application/x-Sarnic-Site-Masthead; "
                                         "boundary=rel\r\n")));
        EXPECT_THROW(MastheadRequiresFips(file.Path()), NotAMasthead);
    }
    {
        MastheadFile file("Content-Type: multipart/signed; micalg=\"" + std::string(21, 'm') + "\"\r\n\r\n");
        EXPECT_THROW(MastheadRequiresFips(file.Path()), DataOverflow);
    }
    FileLocation missing;
    {
        MastheadFile file("");
        missing = file.Path();
    }
    EXPECT_THROW(MastheadRequiresFips(missing), FileIOError);
}

} // namespace
