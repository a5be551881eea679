#include "editors/JINTERColorization.h"

#include "foundation/Ascii.h"

JINTERQuestionStarterLexeme::JINTERQuestionStarterLexeme() : matcher(LineKeyStyleTable()) {}

int JINTERQuestionStarterLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) {
    if (stream.AtEnd())
        return 0;
    int byte = SingleByteOf(stream.Current());
    if (byte < 0)
        return 0;
    int start = stream.Position();
    TokenClass taken = DefaultTokenClass;
    matcher.Reset();
    matcher.Feed(Ascii::ToLower(static_cast<unsigned char>(byte)));
    int count = 0;
    for (;;) {
        if (matcher.IsComplete())
            taken = matcher.MatchedClass();
        stream.Advance();
        ++count;
        if (stream.AtEnd())
            break;
        byte = SingleByteOf(stream.Current());
        if (byte < 0)
            break;
        matcher.Feed(Ascii::ToLower(static_cast<unsigned char>(byte)));
        if (!matcher.HasCandidates())
            break;
    }
    if (taken.style == 0)
        return 0;
    receiver.Receive(taken, start, start + count);
    driver.state = taken.kind == 26 ? 1 : 2;
    return count;
}

int JINTERDefaultLexeme::Match(TokenReceiver&, CharacterStream& stream, ColorizationDriver& driver) {
    int start = stream.Position();
    while (!stream.AtEnd()) {
        int byte = SingleByteOf(stream.Current());
        stream.Advance();
        if (byte == JINTERRelevanceLexeme::LineDelimiter)
            break;
    }
    driver.state = 0;
    return stream.Position() - start;
}

int JINTERRelevanceLexeme::Match(TokenReceiver& receiver, CharacterStream& stream, ColorizationDriver& driver) {
    if (!inner)
        return 0;
    DelimitedCharacterStream line(stream, LineDelimiter);
    int consumed = inner->Match(receiver, line, driver);
    if (consumed == 0 && line.AtEnd())
        driver.state = 0;
    return consumed;
}

ColorizationLexeme* JINTERColorization::SelectLexeme(SeekingCharacterStream& stream, int state) {
    if (state == 1) {
        relevanceLexeme.SetInner(RelevanceColorization::SelectLexeme(stream, 0));
        return &relevanceLexeme;
    }
    if (state == 2)
        return &lineLexeme;
    return &questionStarterLexeme;
}

ColorizationLexeme* JINTERColorization::FallbackLexeme(int state) {
    if (state == 1) {
        relevanceLexeme.SetInner(&defaultLexeme);
        return &relevanceLexeme;
    }
    return &lineLexeme;
}
