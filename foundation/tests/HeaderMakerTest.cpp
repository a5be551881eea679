#include "foundation/HeaderMaker.h"

#include "foundation/MessageReceiver.h"
#include "foundation/StringReceiver.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

// Records fields as "name=value@start-end" and checks the value receivers'
// Start and Finish.
class RecordingMessage : public MessageReceiver {
public:
    void Begin(uint64_t) override {}
    DataReceiver& HeaderField(uint64_t position, ConstData name) override {
        values.emplace_back();
        Field field;
        field.name = ToStdString(name);
        field.start = position;
        fields.push_back(field);
        receivers.emplace_back(&values.back());
        return receivers.back();
    }
    void EndHeaderField(uint64_t position) override {
        Field& field = fields.back();
        EXPECT_EQ(0u, field.end) << "one end per field";
        field.end = position;
    }
    LineReceiver& Body(uint64_t) override { return IgnoreLineReceiver::Instance(); }
    void End(uint64_t) override {}

    std::string Summary() const {
        std::string text;
        for (size_t i = 0; i < fields.size(); ++i) {
            text += fields[i].name + "=" + values[i] + "@" + std::to_string(fields[i].start) + "-" +
                    std::to_string(fields[i].end) + ";";
        }
        return text;
    }

    struct Field {
        std::string name;
        uint64_t start = 0, end = 0;
    };
    std::deque<Field> fields;
    std::deque<std::string> values;
    std::deque<StringReceiver> receivers;
};

// Feeds text cut at CR LF, as the line splitter would, each line's text in
// pieces of at most `piece` bytes.
void FeedLines(LineReceiver& receiver, const std::string& text, size_t piece = 1000) {
    receiver.StartLines(0);
    size_t position = 0;
    while (position < text.size()) {
        size_t lineEnd = text.find("\r\n", position);
        size_t textEnd = lineEnd == std::string::npos ? text.size() : lineEnd;
        for (size_t p = position; p < textEnd; p += piece) {
            size_t n = std::min(piece, textEnd - p);
            receiver.LineText(text.data() + p, text.data() + p + n);
        }
        if (lineEnd == std::string::npos) {
            position = text.size();
        } else {
            receiver.LineEnd(lineEnd, lineEnd + 2);
            position = lineEnd + 2;
        }
    }
    receiver.EndLines(text.size());
}

std::string Parse(const std::string& text, size_t piece = 1000) {
    RecordingMessage message;
    HeaderMaker maker;
    maker.SetHandler(&message);
    FeedLines(maker, text, piece);
    return message.Summary();
}

} // namespace

TEST(HeaderMaker, ReportsLowerCasedNamesAndJoinsFoldedValuesWithOneBlank) {
    const std::string text = "Content-Type: text/plain\r\nX-A:  one\r\n  two\r\n";
    const std::string expected = "content-type=text/plain@0-24;x-a=one two@26-42;";
    for (size_t piece : {1000u, 1u, 3u})
        EXPECT_EQ(expected, Parse(text, piece)) << "pieces of " << piece;
}

TEST(HeaderMaker, FieldEndIsTheTextEndOrTheTotalWithoutATerminator) {
    EXPECT_EQ("a=1@0-4;b=2@6-10;", Parse("A: 1\r\nB: 2"));
    EXPECT_EQ("a=1@0-4;b=2@6-10;", Parse("A: 1\r\nB: 2\r\n"));
    EXPECT_EQ("a=1 x@0-8;", Parse("A:\t1\r\n\tx")) << "a tab folds into one blank too";
}

TEST(HeaderMaker, IgnoresLinesWithoutAColonAndNamesOf48BytesOrMore) {
    const std::string name47(47, 'N'), name48(48, 'N');
    EXPECT_EQ(std::string(47, 'n') + "=v@0-50;", Parse(name47 + ": v"));
    EXPECT_EQ("", Parse(name48 + ": v"));
    EXPECT_EQ("", Parse(name48 + "tail: v\r\n continued"));
    EXPECT_EQ("b=2@12-16;", Parse("no colon\r\n\r\nB: 2"));
    EXPECT_EQ("a=@0-2;", Parse("A:"));
    EXPECT_EQ("=v@0-2;", Parse(":v")) << "an empty name is reported, without error";
}

TEST(HeaderMaker, ContinuationBeforeAnyFieldGoesNowhere) {
    EXPECT_EQ("a=1@8-12;", Parse(" stray\r\nA: 1"));
}

TEST(HeaderMaker, EachStartLinesBeginsAFreshBlock) {
    RecordingMessage message;
    HeaderMaker maker;
    maker.SetHandler(&message);
    maker.StartLines(0);
    maker.LineText("Long-Name-Not-Finished", "Long-Name-Not-Finished" + 22);
    maker.StartLines(100);
    maker.LineText("B: 2", "B: 2" + 4);
    maker.EndLines(104);
    EXPECT_EQ("b=2@100-104;", message.Summary());
}

TEST(HeaderMaker, WithoutAHandlerEveryFieldIsIgnored) {
    HeaderMaker maker;
    EXPECT_NO_THROW(FeedLines(maker, "A: 1\r\n b\r\nC: 3"));
}
