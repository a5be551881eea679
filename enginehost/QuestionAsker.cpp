#include "enginehost/QuestionAsker.h"

#include "enginehost/ExpressionMessageMaker.h"
#include "enginehost/InspectorExpression.h"

#include <cstdio>

void PercentEscapeText(ConstData range, LineReceiver* receiver) {
    static const char hex[] = "0123456789abcdef";
    const char* run = range.begin;
    for (const char* p = range.begin; p != range.end; ++p) {
        unsigned char byte = static_cast<unsigned char>(*p);
        if (byte >= 32 && byte <= 126 && byte != '%')
            continue;
        if (run != p)
            receiver->LineText(run, p);
        const char escape[3] = {'%', hex[byte >> 4], hex[byte & 15]};
        receiver->LineText(escape, escape + 3);
        run = p + 1;
    }
    if (run != range.end)
        receiver->LineText(run, range.end);
}

void QuestionAsker::EndLine() {
    output->LineEnd(0, 0);
}

void QuestionAsker::WriteLine(const char* key, ConstData text, bool escape) {
    ConstData keyText(key);
    output->LineText(keyText.begin, keyText.end);
    if (escape)
        PercentEscapeText(text, output);
    else if (text.begin != text.end)
        output->LineText(text.begin, text.end);
    EndLine();
}

void QuestionAsker::WriteError() {
    if (options.showErrors)
        WriteLine("E: ", messages->Message(), true);
}

void QuestionAsker::StartLines(uint64_t) {
    error = false;
    guard->Reset();
    if (options.showTimes)
        stopwatch.Restart();
    try {
        guard->Start();
    } catch (...) {
        messages->HandleParseException();
    }
}

void QuestionAsker::LineText(const char* begin, const char* end) {
    try {
        guard->Receive(begin, end);
    } catch (...) {
        messages->HandleParseException();
    }
    output->LineText(begin, end);
}

void QuestionAsker::EndLines(uint64_t) {
    EndLine();
    try {
        guard->Finish();
    } catch (...) {
        error = true;
        messages->HandleParseException();
    }
    if (!options.evaluate)
        return;
    if (!guard->IsOk()) {
        error = true;
        WriteError();
        EndLine();
        return;
    }
    try {
        guard->EndText();
    } catch (...) {
        error = true;
        messages->HandleParseException();
    }
    if (!error) {
        try {
            guard->Expression().CoerceToString();
        } catch (...) {
            error = true;
            messages->HandleCoercionException();
        }
    }
    if (error) {
        WriteError();
        EndLine();
        return;
    }
    try {
        for (const InspectorValue* value = guard->Expression().FirstValue(); value;
             value = guard->Expression().NextValue()) {
            WriteLine("A: ", ConstData(value->text, value->End()), true);
        }
    } catch (...) {
        error = true;
        messages->HandleEvaluationException();
        WriteError();
    }
    if (options.showTimes) {
        char number[24];
        std::snprintf(number, sizeof number, "%llu", static_cast<unsigned long long>(stopwatch.Elapsed()));
        WriteLine("T: ", ConstData(number), false);
    }
    if (options.showTypes)
        WriteLine("I: ", guard->Expression().PrecoercionTypeName(), false);
    EndLine();
}
