#include "foundation/HeaderMaker.h"

#include "foundation/Ascii.h"
#include "foundation/DataReceiver.h"
#include "foundation/MessageReceiver.h"

HeaderMaker::HeaderMaker() : value(&IgnoreDataReceiver::Instance()) {}

void HeaderMaker::StartLines(uint64_t position) {
    nameLength = 0;
    value = &IgnoreDataReceiver::Instance();
    lineStart = lastTextEnd = nextLineStart = position;
    pending = false;
    state = LineStart;
}

void HeaderMaker::EndPendingField(uint64_t position) {
    if (!pending)
        return;
    pending = false;
    if (handler)
        handler->EndHeaderField(position);
}

const char* HeaderMaker::Step(const char* p, const char* end) {
    const CharacterSet& blanks = Ascii::BlankCharacters();
    switch (state) {
    case LineStart:
        if (blanks.Contains(*p)) {
            // A continuation line joins its field with exactly one blank.
            static const char blank = ' ';
            value->Receive(&blank, &blank + 1);
            state = SkipBlanks;
            return p + 1;
        } else {
            DataReceiver* finished = value;
            value = &IgnoreDataReceiver::Instance();
            nameLength = 0;
            state = Name;
            finished->Finish();
            EndPendingField(lastTextEnd);
            return p;
        }
    case Name:
        for (; p != end; ++p) {
            if (*p == ':') {
                if (nameLength < NameCapacity && handler) {
                    value = &handler->HeaderField(lineStart, ConstData(name, nameLength));
                    value->Start();
                    pending = true;
                }
                state = SkipBlanks;
                return p + 1;
            }
            if (nameLength < NameCapacity)
                name[nameLength++] = static_cast<char>(Ascii::ToLower(*p));
        }
        return p;
    case SkipBlanks:
        while (p != end && blanks.Contains(*p))
            ++p;
        if (p != end)
            state = Value;
        return p;
    case Value:
        value->Receive(p, end);
        return end;
    }
    return end;
}

void HeaderMaker::LineText(const char* begin, const char* end) {
    const char* p = begin;
    while (p != end)
        p = Step(p, end);
}

void HeaderMaker::LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    lastTextEnd = terminatorBegin;
    nextLineStart = lineStart = terminatorEnd;
    state = LineStart;
}

void HeaderMaker::EndLines(uint64_t total) {
    DataReceiver* finished = value;
    value = &IgnoreDataReceiver::Instance();
    finished->Finish();
    EndPendingField(total == nextLineStart ? lastTextEnd : total);
}
