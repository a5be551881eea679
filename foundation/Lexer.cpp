#include "foundation/Lexer.h"

void Lexer::Start() {
    current = nullptr;
    currentStart = 0;
    total = 0;
    endAcceptor->Start();
}

void Lexer::BeginLexemeAt(LexerOffset offset, ConstData& input) {
    current = &ChooseLexeme(static_cast<unsigned char>(*input.begin));
    currentStart = offset;
    current->Begin(offset);
    const char* before = input.begin;
    current->Consume(currentStart, offset, input);
    if (input.begin == before) {
        current = nullptr;
        throw LexemeConsumedNothing();
    }
}

void Lexer::Receive(const char* begin, const char* end) {
    if (begin == end)
        return;
    ConstData input(begin, end);
    if (current)
        current->Consume(currentStart, total, input);
    else
        BeginLexemeAt(total, input);
    while (!input.IsEmpty())
        BeginLexemeAt(total + static_cast<LexerOffset>(input.begin - begin), input);
    total += static_cast<LexerOffset>(end - begin);
}

void Lexer::Finish() {
    Lexeme* ending = current;
    current = nullptr;
    if (ending)
        ending->End(currentStart, total);
    endAcceptor->End(total);
}
