#include "editors/RelevanceColorization.h"

#include "foundation/Ascii.h"

namespace ColorizationCharacters {
const CharacterSet& IdentifierCharacters() {
    static const CharacterSet set =
        CharacterSet().AddRange('0', '9').AddRange('A', 'Z').AddRange('a', 'z').AddAll("_'");
    return set;
}
const CharacterSet& OperatorCharacters() {
    static const CharacterSet set = CharacterSet().AddAll("!&()*+,-/;<=>|");
    return set;
}
} // namespace ColorizationCharacters

namespace {

const bool characterSetsBuilt =
    (ColorizationCharacters::IdentifierCharacters(), ColorizationCharacters::OperatorCharacters(), true);

// The single byte at the position, or -1 at the end or for a longer character.
int CurrentByte(const CharacterStream& stream) {
    return stream.AtEnd() ? -1 : SingleByteOf(stream.Current());
}

bool CurrentIn(const CharacterStream& stream, const CharacterSet& set) {
    int byte = CurrentByte(stream);
    return byte >= 0 && set.Contains(static_cast<unsigned char>(byte));
}

} // namespace

int RelevanceDefaultLexeme::Match(TokenReceiver&, CharacterStream& stream, ColorizationDriver&) {
    int start = stream.Position();
    if (CurrentIn(stream, Ascii::IdentifierStartCharacters())) {
        do
            stream.Advance();
        while (CurrentIn(stream, ColorizationCharacters::IdentifierCharacters()));
    }
    while (CurrentIn(stream, Ascii::WhitespaceCharacters()))
        stream.Advance();
    return stream.Position() - start;
}

int RelevanceIllegalCharacterLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver&) {
    if (stream.AtEnd())
        return 0;
    int start = stream.Position();
    stream.Advance();
    receiver.Receive(TokenClass{10, 27}, start, start + 1);
    return 1;
}

RelevanceKeywordLexeme::RelevanceKeywordLexeme()
    : matcher(KeywordStyleTable()), bestMatch(KeywordStyleTable()), word{} {}

int RelevanceKeywordLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver&) {
    if (stream.AtEnd())
        return 0;
    const int start = stream.Position();
    int bestEnd = start;
    bool firstWord = true;
    matcher.Reset();
    while (matcher.HasCandidates() && !stream.AtEnd()) {
        if (CurrentIn(stream, Ascii::IdentifierStartCharacters())) {
            int length = 0;
            bool tooLong = false;
            do {
                if (length < WordCapacity)
                    word[length++] = Ascii::ToLower(static_cast<unsigned char>(*stream.Current().begin));
                else
                    tooLong = true;
                stream.Advance();
            } while (CurrentIn(stream, ColorizationCharacters::IdentifierCharacters()));
            if (tooLong)
                break;
            ConstData text(reinterpret_cast<const char*>(word), length);
            if (firstWord || !ArticleStyleTable().Words().Contains(text)) {
                for (int i = 0; i < length; ++i)
                    matcher.Feed(word[i]);
                matcher.Feed(' ');
                if (matcher.IsComplete()) {
                    bestMatch = matcher;
                    bestEnd = stream.Position();
                }
            }
            firstWord = false;
        } else if (CurrentIn(stream, Ascii::WhitespaceCharacters())) {
            do
                stream.Advance();
            while (CurrentIn(stream, Ascii::WhitespaceCharacters()));
        } else {
            break;
        }
    }
    if (bestEnd <= start)
        return 0;
    receiver.Receive(bestMatch.MatchedClass(), start, bestEnd);
    return bestEnd - start;
}

int RelevanceNumberLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver&) {
    int start = stream.Position();
    while (CurrentIn(stream, Ascii::Digits()))
        stream.Advance();
    int length = stream.Position() - start;
    if (length > 0)
        receiver.Receive(TokenClass{5, 4}, start, stream.Position());
    return length;
}

int RelevanceStringLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver&) {
    if (CurrentByte(stream) != '"')
        return 0;
    int start = stream.Position();
    stream.Advance();
    while (!stream.AtEnd()) {
        int byte = SingleByteOf(stream.Current());
        stream.Advance();
        if (byte == '"')
            break;
    }
    receiver.Receive(TokenClass{4, 4}, start, stream.Position());
    return stream.Position() - start;
}

RelevanceOperatorLexeme::RelevanceOperatorLexeme() : matcher(OperatorStyleTable()) {}

int RelevanceOperatorLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver&) {
    int byte = CurrentByte(stream);
    if (byte < 0)
        return 0;
    int start = stream.Position();
    TokenClass taken{10, 27};
    matcher.Reset();
    matcher.Feed(static_cast<unsigned char>(byte));
    int count = 0;
    for (;;) {
        if (matcher.IsComplete())
            taken = matcher.MatchedClass();
        stream.Advance();
        ++count;
        byte = CurrentByte(stream);
        if (byte < 0)
            break;
        matcher.Feed(static_cast<unsigned char>(byte));
        if (!matcher.HasCandidates())
            break;
    }
    receiver.Receive(taken, start, start + count);
    return count;
}

int RelevanceCommentLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver&) {
    if (CurrentByte(stream) != '/')
        return 0;
    int start = stream.Position();
    stream.Advance();
    if (CurrentByte(stream) != '*')
        return 1;
    stream.Advance();
    while (!stream.AtEnd()) {
        int byte = SingleByteOf(stream.Current());
        stream.Advance();
        if (byte == '*' && CurrentByte(stream) == '/') {
            stream.Advance();
            break;
        }
    }
    receiver.Receive(TokenClass{11, 24}, start, stream.Position());
    return stream.Position() - start;
}

ColorizationLexeme* RelevanceColorization::SelectLexeme(SeekingCharacterStream& stream, int) {
    int byte = SingleByteOf(stream.Current());
    if (byte < 0)
        return &illegalCharacterLexeme;
    unsigned char c = static_cast<unsigned char>(byte);
    if (Ascii::IdentifierStartCharacters().Contains(c))
        return &keywordLexeme;
    if (Ascii::Digits().Contains(c))
        return &numberLexeme;
    if (c == '"')
        return &stringLexeme;
    if (ColorizationCharacters::OperatorCharacters().Contains(c)) {
        if (c == '/') {
            stream.Advance();
            bool comment = !stream.AtEnd() && SingleByteOf(stream.Current()) == '*';
            stream.Seek(stream.Position() - 1);
            if (comment)
                return &commentLexeme;
        }
        return &operatorLexeme;
    }
    if (Ascii::WhitespaceCharacters().Contains(c))
        return &defaultLexeme;
    return &illegalCharacterLexeme;
}

ColorizationLexeme* RelevanceColorization::FallbackLexeme(int) {
    return &defaultLexeme;
}
