#pragma once
// QuestionAsker: the stage of the question-file pipeline that evaluates one
// question and writes its answer lines.
#include "foundation/ConstData.h"
#include "foundation/LineReceiver.h"
#include "foundation/Stopwatch.h"

class ExpressionMessageMaker;
class GuardReceiver;

// Sends the range to the receiver as line text, every byte below 32, above
// 126 or equal to "%" written as "%" and two lower-case hexadecimal digits;
// unchanged runs go as ranges between the escapes.
void PercentEscapeText(ConstData range, LineReceiver* receiver);

// One question is StartLines, its text as LineText and EndLines; line ends
// inside it are ignored, so the echoed question stays on one output line. The
// output receives the echo, then "A: " lines, "E: ", "T: " and "I: " lines as
// asked for, and one empty line. Engine failures become "E: " lines (written
// only when errors are shown) and never leave the asker; a failure to write,
// or of the type-name query, passes on.
class QuestionAsker : public LineReceiver {
public:
    struct Options {
        bool showErrors = true;
        bool showTimes = false;
        bool evaluate = true;
        bool showTypes = false;
    };

    // Nothing is owned; the guard receiver's expression serves every question.
    QuestionAsker(GuardReceiver* guard, ExpressionMessageMaker* messages, LineReceiver* output, Options options)
        : guard(guard), messages(messages), output(output), options(options) {}

    void StartLines(uint64_t position) override;
    void LineText(const char* begin, const char* end) override;
    void LineEnd(uint64_t, uint64_t) override {}
    void EndLines(uint64_t total) override;

private:
    void WriteLine(const char* key, ConstData text, bool escape);
    void WriteError();
    void EndLine();

    GuardReceiver* guard;
    ExpressionMessageMaker* messages;
    LineReceiver* output;
    Options options;
    Stopwatch stopwatch;
    bool error = false;
};
