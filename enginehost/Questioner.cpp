#include "enginehost/Questioner.h"

#include "foundation/ConstData.h"

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool KeyIs(const char* key, uint32_t length, const char* word) {
    uint32_t i = 0;
    for (; i < length; ++i) {
        if (word[i] == '\0' || LowerAscii(key[i]) != word[i])
            return false;
    }
    return word[i] == '\0';
}

const char blank[] = " ";
const char questionPrefix[] = "Q: ";
} // namespace

void Questioner::BeginItem() {
    current = copyReceiver;
    keyLength = 0;
    keyOverflow = false;
    state = State::CollectingKey;
}

void Questioner::StartLines(uint64_t) {
    BeginItem();
}

void Questioner::FlushKey() {
    if (keyLength)
        copyReceiver->LineText(key, key + keyLength);
    keyLength = 0;
}

void Questioner::TakeKey() {
    if (KeyIs(key, keyLength, "q") || KeyIs(key, keyLength, "x-relevant-when")) {
        keyLength = 0;
        copyReceiver->LineText(questionPrefix, questionPrefix + 3);
        current = questionReceiver;
        current->StartLines(0);
    } else if (KeyIs(key, keyLength, "a") || KeyIs(key, keyLength, "e") || KeyIs(key, keyLength, "t")) {
        keyLength = 0;
        current = &IgnoreLineReceiver::Instance();
    } else {
        static const char colon[] = ":";
        FlushKey();
        copyReceiver->LineText(colon, colon + 1);
    }
    state = State::SkippingBlanks;
}

void Questioner::LineText(const char* begin, const char* end) {
    const char* cursor = begin;
    while (cursor != end) {
        switch (state) {
        case State::LineStart:
            if (IsBlank(*cursor)) {
                current->LineText(blank, blank + 1);
                state = State::SkippingBlanks;
                ++cursor;
            } else {
                if (current == questionReceiver)
                    current->EndLines(0);
                BeginItem();
            }
            break;
        case State::CollectingKey: {
            const char* run = cursor;
            while (cursor != end && *cursor != ':' && keyLength + (cursor - run) < keyCapacity)
                ++cursor;
            for (const char* p = run; p != cursor; ++p)
                key[keyLength++] = *p;
            if (cursor == end)
                break;
            if (*cursor == ':') {
                ++cursor;
                TakeKey();
            } else {
                // The key would pass its capacity: the line is an ordinary one.
                keyOverflow = true;
                FlushKey();
                state = State::Text;
            }
            break;
        }
        case State::SkippingBlanks:
            while (cursor != end && IsBlank(*cursor))
                ++cursor;
            if (cursor != end)
                state = State::Text;
            break;
        case State::Text:
            current->LineText(cursor, end);
            cursor = end;
            break;
        }
    }
}

void Questioner::LineEnd(uint64_t terminatorBegin, uint64_t terminatorEnd) {
    if (state == State::CollectingKey)
        FlushKey();
    current->LineEnd(terminatorBegin, terminatorEnd);
    state = State::LineStart;
}

void Questioner::EndLines(uint64_t total) {
    if (state == State::CollectingKey)
        FlushKey();
    current->EndLines(total);
}
