#include "eval/MessageMaker.h"

#include "eval/tests/EventLog.h"
#include "foundation/LineMaker.h"

#include <gtest/gtest.h>

namespace {

struct MessageCase {
    const char* name;
    std::string input;
    std::string events;
};

std::string ReadMessage(const std::string& input, size_t pieceSize) {
    EventLog log;
    RecordingMessageReceiver receiver(log);
    MessageMaker message(&receiver);
    LineMaker lines(&message);
    Feed(lines, input, pieceSize);
    return log.Text();
}

const MessageCase messageCases[] = {
    {"HeadersAndBody", "Content-Type: text/plain\r\nX-A: one\r\n\r\nbody line\r\nsecond",
     "begin 0; field 0 content-type; value=text/plain; endfield 24; field 26 x-a; value=one; endfield 34; "
     "body 38; start 38; text body line; end 47-49; text second; endlines 55; finish 55"},
    {"FoldedField", "A: one\r\n  two\r\n\r\n",
     "begin 0; field 0 a; value=one two; endfield 13; body 17; start 17; endlines 17; finish 17"},
    {"FirstLineEmpty", "\r\nA: b\r\n", "begin 0; body 2; start 2; text A: b; end 6-8; endlines 8; finish 8"},
    {"NoEmptyLine", "A: b\r\nC: d",
     "begin 0; field 0 a; value=b; endfield 4; field 6 c; value=d; endfield 10; body 10; start 10; endlines 10; "
     "finish 10"},
    {"HeadersEndingWithLineEnd", "A: b\n",
     "begin 0; field 0 a; value=b; endfield 4; body 5; start 5; endlines 5; finish 5"},
    {"EmptyInput", "", "begin 0; body 0; start 0; endlines 0; finish 0"},
    {"BareLineEnds", "A: b\n\nx\ry\n\rz",
     "begin 0; field 0 a; value=b; endfield 4; body 6; start 6; text x; end 7-8; text y; end 9-11; text z; "
     "endlines 12; finish 12"},
    {"EmptyLineInBodyIsBody", "A: b\r\n\r\n\r\nx",
     "begin 0; field 0 a; value=b; endfield 4; body 8; start 8; end 8-10; text x; endlines 11; finish 11"},
};

class MessageMakerTest : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageMakerTest, ReportsFieldsAndBodyWhateverThePieces) {
    for (size_t pieceSize : pieceSizes)
        EXPECT_EQ(ReadMessage(GetParam().input, pieceSize), GetParam().events) << "pieces of " << pieceSize;
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageMakerTest, testing::ValuesIn(messageCases),
                         [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(MessageMaker, ReadsOneMessagePerRun) {
    EventLog log;
    RecordingMessageReceiver receiver(log);
    MessageMaker message(&receiver);
    LineMaker lines(&message);
    Feed(lines, "A: 1\r\n\r\nx", 0);
    Feed(lines, "B: 2", 0);
    EXPECT_EQ(log.Text(), "begin 0; field 0 a; value=1; endfield 4; body 8; start 8; text x; endlines 9; finish 9; "
                          "begin 0; field 0 b; value=2; endfield 4; body 4; start 4; endlines 4; finish 4");
}

} // namespace
