#include "editors/SyntaxColorization.h"

void ColorizationDriver::Step(TokenReceiver& receiver, SeekingCharacterStream& stream) {
    if (stream.AtEnd())
        return;
    ColorizationLexeme* lexeme = rules->SelectLexeme(stream, state);
    int start = stream.Position();
    int consumed = lexeme->Match(receiver, stream, *this);
    if (start + consumed < stream.Position())
        stream.Seek(start + consumed);
    if (consumed == 0)
        rules->FallbackLexeme(state)->Match(receiver, stream, *this);
}
