#include "foundation/Lexemes.h"

#include "foundation/DataFilter.h"

namespace {

// Advances input past its leading members of the set; returns what was taken.
ConstData TakeMembers(const CharacterSet& members, ConstData& input) {
    const char* first = input.begin;
    while (!input.IsEmpty() && members.Contains(static_cast<unsigned char>(*input.begin)))
        ++input.begin;
    return ConstData(first, input.begin);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void CharacterLexeme::Consume(LexerOffset start, LexerOffset current, ConstData& input) {
    if (start != current || input.IsEmpty())
        return;
    unsigned char byte = static_cast<unsigned char>(*input.begin);
    ++input.begin;
    acceptor->Character(start, start + 1, byte);
}

void IgnoredTextLexeme::Consume(LexerOffset, LexerOffset, ConstData& input) {
    TakeMembers(*members, input);
}

void WordLexeme::Begin(LexerOffset) {
    bufferCurrent = bufferBegin;
}

void WordLexeme::Consume(LexerOffset start, LexerOffset current, ConstData& input) {
    ConstData taken = TakeMembers(*members, input);
    bool stopped = !input.IsEmpty();
    LexerOffset wordEnd = current + taken.Size();
    if (stopped && !filter && bufferCurrent == bufferBegin) {
        // The whole word lies in this chunk: reported over the input bytes,
        // under the same length limit as a buffered word.
        if (taken.Size() < static_cast<size_t>(bufferEnd - bufferBegin))
            acceptor->Word(start, wordEnd, taken.begin, taken.end);
        else
            acceptor->Overlong(start, wordEnd);
        return;
    }
    WritableRange free(bufferCurrent, bufferEnd);
    if (filter)
        filter->Filter(taken, free);
    else
        free.Write(taken);
    bufferCurrent = free.next;
    if (stopped)
        Report(start, wordEnd);
}

void WordLexeme::End(LexerOffset start, LexerOffset end) {
    Report(start, end);
}

void WordLexeme::Report(LexerOffset start, LexerOffset end) {
    if (bufferCurrent < bufferEnd)
        acceptor->Word(start, end, bufferBegin, bufferCurrent);
    else
        acceptor->Overlong(start, end);
}

void TimeNumeralLexeme::Begin(LexerOffset) {
    count = 0;
    value = 0;
}

void TimeNumeralLexeme::Consume(LexerOffset, LexerOffset, ConstData& input) {
    while (!input.IsEmpty() && IsDigit(*input.begin)) {
        ++count;
        value = value * 10 + static_cast<uint32_t>(*input.begin - '0');
        ++input.begin;
    }
    if (!input.IsEmpty())
        Report();
}

void TimeNumeralLexeme::End(LexerOffset, LexerOffset) {
    Report();
}

void TimeNumeralLexeme::Report() {
    switch (count) {
    case 1:
        acceptor->OneDigit(value);
        break;
    case 2:
        acceptor->TwoDigits(value);
        break;
    case 3:
        acceptor->ThreeDigits(value);
        break;
    case 4:
        acceptor->FourDigits(value);
        break;
    default:
        acceptor->OtherNumeral();
        break;
    }
}

void NumeralLexeme::Begin(LexerOffset) {
    value = 0;
    overflow = false;
}

void NumeralLexeme::Consume(LexerOffset start, LexerOffset current, ConstData& input) {
    const char* first = input.begin;
    while (!input.IsEmpty() && IsDigit(*input.begin)) {
        uint64_t digit = static_cast<uint64_t>(*input.begin - '0');
        if (value <= (UINT64_MAX - digit) / 10)
            value = value * 10 + digit;
        else
            overflow = true;
        ++input.begin;
    }
    if (!input.IsEmpty())
        Report(start, current + static_cast<LexerOffset>(input.begin - first));
}

void NumeralLexeme::End(LexerOffset start, LexerOffset end) {
    Report(start, end);
}

void NumeralLexeme::Report(LexerOffset start, LexerOffset end) {
    if (overflow)
        acceptor->NumeralOverflow(start, end);
    else
        acceptor->Numeral(start, end, value);
}

void TextLexeme::Consume(LexerOffset start, LexerOffset current, ConstData& input) {
    ConstData taken = TakeMembers(*members, input);
    LexerOffset runEnd = current + taken.Size();
    if (!taken.IsEmpty())
        acceptor->Text(current, runEnd, taken.begin, taken.end);
    if (!input.IsEmpty())
        acceptor->TextEnd(start, runEnd);
}

void TextLexeme::End(LexerOffset start, LexerOffset end) {
    acceptor->TextEnd(start, end);
}
