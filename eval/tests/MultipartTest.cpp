#include "eval/MessageMaker.h"
#include "eval/MultipartBoundaryMaker.h"
#include "eval/MultipartMaker.h"
#include "eval/MultipartSignedMaker.h"
#include "eval/MultipartSignedSplitter.h"
#include "eval/MultipartSplitter.h"
#include "eval/NoAuthorizedSignature.h"
#include "eval/SignatureRemover.h"
#include "eval/tests/EventLog.h"
#include "foundation/LineMaker.h"

#include <gtest/gtest.h>

namespace {

class RecordingBoundaryReceiver : public MultipartBoundaryReceiver {
public:
    explicit RecordingBoundaryReceiver(EventLog& log) : log(log) {}
    void Start(uint64_t position) override { log.Add("start " + N(position)); }
    void Text(const char* begin, const char* end) override { log.AddText(begin, end); }
    void LineEnd(uint64_t from, uint64_t to) override { log.Add("end " + N(from) + "-" + N(to)); }
    void Delimiter(uint64_t from, uint64_t to) override { log.Add("delimiter " + N(from) + "-" + N(to)); }
    void CloseDelimiter(uint64_t from, uint64_t to) override { log.Add("close " + N(from) + "-" + N(to)); }
    void End(uint64_t position) override { log.Add("finish " + N(position)); }

private:
    EventLog& log;
};

struct BodyCase {
    const char* name;
    std::string body;
    std::string events;
};

// With the boundary xyz.
const BodyCase boundaryCases[] = {
    {"LineKinds", "--xyz\r\n--xyz   \r\n--xy\r\n--xyzabc\r\n--xyz-\r\n--xyz--\r\n--xyz\r\n",
     "start 0; delimiter 0-7; delimiter 7-17; text --xy; delimiter 21-33; delimiter 33-41; close 41-50; "
     "text --xyz; end 55-57; finish 57"},
    {"ClosingWithTrailingText", "a\r\n--xyz-- done", "start 0; text a; close 1-15; finish 15"},
    {"NoDelimiter", "abc\r\ndef", "start 0; text abc; end 3-5; text def; finish 8"},
    {"DelimiterAtEnd", "a\n--xyz", "start 0; text a; delimiter 1-7; finish 7"},
    {"EmptyBody", "", "start 0; finish 0"},
    {"EmptyLinesKept", "\r\n\r\n--xyz\r\n", "start 0; end 0-2; delimiter 2-11; finish 11"},
};

class MultipartBoundaryMakerTest : public testing::TestWithParam<BodyCase> {};

TEST_P(MultipartBoundaryMakerTest, TellsDelimitersFromText) {
    for (size_t pieceSize : pieceSizes) {
        EventLog log;
        RecordingBoundaryReceiver receiver(log);
        MultipartBoundaryMaker maker(&receiver);
        maker.SetBoundary("xyz");
        LineMaker lines(&maker);
        Feed(lines, GetParam().body, pieceSize);
        EXPECT_EQ(log.Text(), GetParam().events) << "pieces of " << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, MultipartBoundaryMakerTest, testing::ValuesIn(boundaryCases),
                         [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

const BodyCase partCases[] = {
    {"PreambleTwoPartsEpilogue", "preamble\r\n--xyz\r\none\r\n--xyz   \r\ntwo\r\nmore\r\n--xyz--\r\nepilogue\r\n",
     "begin 0; part 17; start 17; text one; endlines 20; endpart 20; part 32; start 32; text two; end 35-37; "
     "text more; endlines 41; endpart 41; finish 62"},
    {"ShortLineIsText", "--xyz\r\n--xy\r\n--xyz--",
     "begin 0; part 7; start 7; text --xy; endlines 11; endpart 11; "
     "finish 20"},
    {"NoDelimiterNoPart", "abc\r\ndef", "begin 0; finish 8"},
    {"UnclosedPartEndsWithInput", "--xyz\r\nabc\r\n",
     "begin 0; part 7; start 7; text abc; end 10-12; endlines 12; "
     "endpart 12; finish 12"},
    {"EmptyPart", "--xyz\r\n--xyz--\r\n", "begin 0; part 7; start 7; endlines 7; endpart 7; finish 16"},
};

class MultipartMakerTest : public testing::TestWithParam<BodyCase> {};

TEST_P(MultipartMakerTest, CutsBodyIntoParts) {
    for (size_t pieceSize : pieceSizes) {
        EventLog log;
        RecordingMultipartReceiver receiver(log);
        MultipartMaker parts(&receiver);
        MultipartBoundaryMaker maker(&parts);
        maker.SetBoundary("xyz");
        LineMaker lines(&maker);
        Feed(lines, GetParam().body, pieceSize);
        EXPECT_EQ(log.Text(), GetParam().events) << "pieces of " << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, MultipartMakerTest, testing::ValuesIn(partCases),
                         [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

const BodyCase splitterCases[] = {
    {"PreambleTwoPartsEpilogue", "preamble\r\n--xyz\r\none\r\n--xyz   \r\ntwo\r\nmore\r\n--xyz--\r\nepilogue\r\n",
     "start 17; text one; endlines 20; start 32; text two; end 35-37; text more; endlines 41"},
    {"NoDelimiterNoPart", "abc\r\ndef", ""},
    {"UnclosedPartEndsWithInput", "--xyz\r\nabc", "start 7; text abc; endlines 10"},
    {"DelimiterOnLastLine", "--xyz\r\na\r\n--xyz", "start 7; text a; endlines 8; start 15; endlines 15"},
};

class MultipartSplitterTest : public testing::TestWithParam<BodyCase> {};

TEST_P(MultipartSplitterTest, StartsThePartReceiverForEveryPart) {
    for (size_t pieceSize : pieceSizes) {
        EventLog log;
        RecordingLineReceiver part(log);
        MultipartSplitter splitter(&part, "xyz");
        LineMaker lines(&splitter);
        Feed(lines, GetParam().body, pieceSize);
        EXPECT_EQ(log.Text(), GetParam().events) << "pieces of " << pieceSize;
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, MultipartSplitterTest, testing::ValuesIn(splitterCases),
                         [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST(MultipartDelimiter, TextIsCutAtItsCapacity) {
    MultipartDelimiter delimiter;
    delimiter.SetBoundary("b");
    EXPECT_EQ(delimiter.Text(), ConstData("--b--"));
    std::string longBoundary(90, 'q');
    delimiter.SetBoundary(ConstData(longBoundary.data(), longBoundary.size()));
    EXPECT_EQ(delimiter.Text(), ConstData(("--" + std::string(78, 'q')).c_str()));
}

// Logs the roles; the signed content and every signature go to recorders.
class RecordingSignedReceiver : public MultipartSignedReceiver {
public:
    explicit RecordingSignedReceiver(EventLog& log) : log(log), content(log), signature(log) {}
    void Begin() override { log.Add("signed begin"); }
    LineReceiver& SignedPart(int micalg) override {
        log.Add("signed part micalg " + N(static_cast<uint64_t>(micalg)));
        return content;
    }
    LineReceiver& Signature() override {
        log.Add("signature");
        return signature;
    }
    void End() override { log.Add("signed end"); }

private:
    EventLog& log;
    RecordingLineReceiver content;
    RecordingLineReceiver signature;
};

void ReadSigned(const std::string& message, MultipartSignedReceiver& receiver, size_t pieceSize) {
    MultipartSignedSplitter splitter;
    splitter.SetTarget(&receiver);
    MessageMaker outer(&splitter);
    LineMaker lines(&outer);
    Feed(lines, message, pieceSize);
}

TEST(MultipartSignedSplitter, FirstPartIsSignedContentLaterPartsSignatures) {
    const std::string message = "Content-Type: multipart/signed; boundary=\"b\"; micalg=\"md5, sha1\"\r\n"
                                "\r\n"
                                "--b\r\nsigned\r\n--b\r\nsig one\r\n--b\r\nsig two\r\n--b--\r\n";
    for (size_t pieceSize : pieceSizes) {
        EventLog log;
        RecordingSignedReceiver receiver(log);
        ReadSigned(message, receiver, pieceSize);
        EXPECT_EQ(log.Text(), "signed begin; signed part micalg 3; start 73; text signed; endlines 79; signature; "
                              "start 86; text sig one; endlines 93; signature; start 100; text sig two; "
                              "endlines 107; signed end")
            << "pieces of " << pieceSize;
    }
}

TEST(MultipartSignedSplitter, SignedMessageReachesItsReaderWithWholeInputPositions) {
    const std::string message = "Content-Type: multipart/signed; boundary=b\r\n"
                                "\r\n"
                                "--b\r\nA: 1\r\n\r\nbody\r\n--b\r\nsignature\r\n--b--\r\n";
    EventLog log;
    RecordingMessageReceiver inner(log);
    MessageMaker content(&inner);
    MultipartSignedSignatureIgnorer ignorer(&content);
    ReadSigned(message, ignorer, 0);
    EXPECT_EQ(log.Text(), "begin 51; field 51 a; value=1; endfield 55; body 59; start 59; text body; endlines 63; "
                          "finish 63");
}

TEST(MultipartSignedSplitter, OtherContentTypesAreNotSigned) {
    const std::string messages[] = {
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nx\r\n--b--\r\n",
        "Subject: none\r\n\r\n--b\r\nx\r\n--b--\r\n",
        "Content-Type: text/plain\r\n",
        "",
    };
    for (const std::string& message : messages) {
        MultipartSignedReceiver ignoring;
        EXPECT_THROW(ReadSigned(message, ignoring, 0), NotASignedMessage) << message;
    }
}

TEST(SignatureRemover, LetsOnlyTheFirstPartThrough) {
    EventLog log;
    RecordingMessageReceiver inner(log);
    MessageMaker content(&inner);
    SignatureRemover remover(&content);
    MultipartSplitter splitter(&remover, "b");
    LineMaker lines(&splitter);
    Feed(lines, "--b\r\nA: 1\r\n\r\nx\r\n--b\r\nB: 2\r\n\r\ny\r\n--b--\r\n", 0);
    EXPECT_EQ(log.Text(), "begin 5; field 5 a; value=1; endfield 9; body 13; start 13; text x; endlines 14; "
                          "finish 14");
}

class TextDiagnostic : public SignatureDiagnostic {
public:
    std::string Text() const override { return "no signer"; }
};

TEST(NoAuthorizedSignature, TextNamesClassAndDiagnostic) {
    EXPECT_STREQ(NotASignedMessage().what(), "class NotASignedMessage");
    NoVerifiedSignature withDiagnostic(std::make_unique<TextDiagnostic>());
    EXPECT_STREQ(withDiagnostic.what(), "class NoVerifiedSignature (no signer)");
    NoVerifiedSignature copy(withDiagnostic);
    EXPECT_NE(copy.Diagnostic(), nullptr);
    EXPECT_EQ(withDiagnostic.Diagnostic(), nullptr);
    EXPECT_STREQ(copy.what(), "class NoVerifiedSignature (no signer)");
    try {
        throw NotASignedMessage();
    } catch (const NoAuthorizedSignature& caught) {
        EXPECT_STREQ(caught.what(), "class NotASignedMessage");
    }
}

} // namespace
