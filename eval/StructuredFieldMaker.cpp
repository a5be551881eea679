#include "eval/StructuredFieldMaker.h"

namespace {

// The standard specials: ) , . : ; < > @ \ ]
constexpr CharacterSet StandardSpecials() {
    return CharacterSet().AddAll("),.:;<>@\\]");
}

// The bytes 33, 35-39, 42, 43, 45, 47-57, 61, 63, 65-90 and 94-255.
constexpr CharacterSet AtomCharacters() {
    return CharacterSet()
        .Add(33)
        .AddRange(35, 39)
        .Add(42)
        .Add(43)
        .Add(45)
        .AddRange(47, 57)
        .Add(61)
        .Add(63)
        .AddRange(65, 90)
        .AddRange(94, 255);
}

// The members of a or b that are not members of without.
CharacterSet Combine(const CharacterSet& a, const CharacterSet& b, const CharacterSet& without) {
    CharacterSet result;
    for (unsigned i = 0; i < 256; ++i) {
        unsigned char c = static_cast<unsigned char>(i);
        if ((a.Contains(c) || b.Contains(c)) && !without.Contains(c))
            result.Add(c);
    }
    return result;
}

} // namespace

void StructuredFieldMaker::Start() {
    token = &IgnoreDataReceiver::Instance();
    state = BetweenTokens;
    escape = false;
    depth = 0;
    specials = Combine(StandardSpecials(), target->ExtraSpecials(), target->AtomSpecials());
    atomCharacters = Combine(AtomCharacters(), target->AtomSpecials(), CharacterSet());
    target->Begin();
}

void StructuredFieldMaker::OpenToken(State next, DataReceiver& receiver) {
    state = next;
    token = &receiver;
    token->Start();
}

void StructuredFieldMaker::EndToken() {
    DataReceiver* finished = token;
    token = &IgnoreDataReceiver::Instance();
    state = BetweenTokens;
    finished->Finish();
}

const char* StructuredFieldMaker::BetweenTokensStep(const char* p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (specials.Contains(c)) {
        target->Special(static_cast<char>(c));
        return p + 1;
    }
    switch (c) {
    case '"':
        escape = false;
        OpenToken(InQuotedString, target->QuotedString());
        return p + 1;
    case '(':
        escape = false;
        depth = 1;
        OpenToken(InComment, target->Comment());
        return p + 1;
    case '[':
        escape = false;
        OpenToken(InDomainLiteral, target->DomainLiteral());
        return p + 1;
    default:
        break;
    }
    if (atomCharacters.Contains(c)) {
        OpenToken(InAtom, target->Atom());
        return p;
    }
    // Blanks, and control bytes that have no rule: skipped.
    return p + 1;
}

const char* StructuredFieldMaker::AtomStep(const char* p, const char* end) {
    const char* run = p;
    while (p != end && atomCharacters.Contains(*p) && !specials.Contains(*p))
        ++p;
    if (p != run)
        token->Receive(run, p);
    if (p != end)
        EndToken();
    return p;
}

const char* StructuredFieldMaker::DelimitedStep(const char* p, const char* end, char closing) {
    if (escape) {
        escape = false;
        token->Receive(p, p + 1);
        return p + 1;
    }
    const char* run = p;
    for (; p != end; ++p) {
        char c = *p;
        if (c == '\\') {
            if (p != run)
                token->Receive(run, p);
            escape = true;
            return p + 1;
        }
        if (state == InComment && c == '(') {
            ++depth;
        } else if (c == closing && (state != InComment || --depth == 0)) {
            if (p != run)
                token->Receive(run, p);
            EndToken();
            return p + 1;
        }
    }
    if (p != run)
        token->Receive(run, p);
    return p;
}

void StructuredFieldMaker::Receive(const char* begin, const char* end) {
    const char* p = begin;
    while (p != end) {
        switch (state) {
        case BetweenTokens:
            p = BetweenTokensStep(p);
            break;
        case InAtom:
            p = AtomStep(p, end);
            break;
        case InQuotedString:
            p = DelimitedStep(p, end, '"');
            break;
        case InComment:
            p = DelimitedStep(p, end, ')');
            break;
        case InDomainLiteral:
            p = DelimitedStep(p, end, ']');
            break;
        }
    }
}

void StructuredFieldMaker::Finish() {
    DataReceiver* finished = token;
    token = &IgnoreDataReceiver::Instance();
    state = BetweenTokens;
    finished->Finish();
    target->End();
}
