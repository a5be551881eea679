#include "eval/StructuredFieldMaker.h"

#include "eval/tests/EventLog.h"

#include <gtest/gtest.h>

namespace {

// Logs every token; the slash is its extra special.
class RecordingFieldReceiver : public StructuredFieldReceiver {
public:
    explicit RecordingFieldReceiver(EventLog& log)
        : StructuredFieldReceiver(CharacterSet().Add('/')), log(log), atom(log, "atom"), quoted(log, "quoted"),
          literal(log, "literal"), comment(log, "comment") {}
    void Begin() override { log.Add("begin"); }
    void Special(char c) override { log.Add(std::string("special ") + c); }
    DataReceiver& Atom() override { return atom; }
    DataReceiver& QuotedString() override { return quoted; }
    DataReceiver& DomainLiteral() override { return literal; }
    DataReceiver& Comment() override { return comment; }
    void End() override { log.Add("end"); }

private:
    EventLog& log;
    RecordingDataReceiver atom;
    RecordingDataReceiver quoted;
    RecordingDataReceiver literal;
    RecordingDataReceiver comment;
};

struct TokenCase {
    std::string value;
    std::string events;
};

// Reads the full stop in atoms.
class FullStopAtomReceiver : public StructuredFieldReceiver {
public:
    explicit FullStopAtomReceiver(EventLog& log)
        : StructuredFieldReceiver(CharacterSet(), CharacterSet().Add('.')), log(log), atom(log, "atom") {}
    void Special(char c) override { log.Add(std::string("special ") + c); }
    DataReceiver& Atom() override { return atom; }

private:
    EventLog& log;
    RecordingDataReceiver atom;
};

TEST(StructuredFieldMaker, TargetMayReadAStandardSpecialInAtoms) {
    EventLog log;
    FullStopAtomReceiver receiver(log);
    StructuredFieldMaker maker(&receiver);
    Feed(maker, "a.b, .c", 1);
    EXPECT_EQ(log.Text(), "atom=a.b; special ,; atom=.c");
}

TEST(StructuredFieldMaker, CutsValuesIntoTokensWhateverThePieces) {
    const TokenCase cases[] = {
        {"", "begin; end"},
        {"text/plain", "begin; atom=text; special /; atom=plain; end"},
        {"a, b.c:d;e<f>g@h\\i]j", "begin; atom=a; special ,; atom=b; special .; atom=c; special :; atom=d; special ;; "
                                  "atom=e; special <; atom=f; special >; atom=g; special @; atom=h; special \\; "
                                  "atom=i; special ]; atom=j; end"},
        {"\"b\\\"c d\"x", "begin; quoted=b\"c d; atom=x; end"},
        {"a (x (y) \\) z) b", "begin; atom=a; comment=x (y) ) z; atom=b; end"},
        {"[d\\]e]", "begin; literal=d]e; end"},
        {"\t a \t", "begin; atom=a; end"},
        {"a\x01"
         "b\x7f\xe9",
         "begin; atom=a; atom=b\x7f\xe9; end"},
        {"\"open", "begin; quoted=open; end"},
        {"(open (nested)", "begin; comment=open (nested); end"},
        {"!#$%&'*+-0=?AZ^_`az{|}~", "begin; atom=!#$%&'*+-0=?AZ^_`az{|}~; end"},
    };
    for (const TokenCase& c : cases) {
        for (size_t pieceSize : pieceSizes) {
            EventLog log;
            RecordingFieldReceiver receiver(log);
            StructuredFieldMaker maker(&receiver);
            Feed(maker, c.value, pieceSize);
            EXPECT_EQ(log.Text(), c.events)
                << "value " << testing::PrintToString(c.value) << ", pieces of " << pieceSize;
        }
    }
}

} // namespace
