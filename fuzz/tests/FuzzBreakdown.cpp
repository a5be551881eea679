// The breakdown lexer and grammar, over the text up to the first NUL byte.
// Invariants: the token list ends with exactly one end-of-input token, the
// token ranges lie inside the text in order and never overlap; the grammar
// ends every parse, pops every stop it pushed and records its errors on
// ranges inside the text.
#include "breakdown/BlockArena.h"
#include "breakdown/BreakdownLexer.h"
#include "breakdown/BreakdownParsingAction.h"
#include "breakdown/BreakdownToken.h"
#include "breakdown/tests/RecordingSemantics.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(bytes, 0, size);
    std::string text(bytes, nul ? static_cast<const char*>(nul) : bytes + size);

    {
        InlineBlockArena arena;
        BreakdownTokenList tokens;
        BreakdownLexer(arena, tokens).Scan(text.c_str());
        if (tokens.empty() || tokens.back().kind != BreakdownTokenKind::EndOfInput)
            Fuzz::Fail("the token list does not end with end of input");
        std::uint32_t previousEnd = 0;
        for (size_t i = 0; i + 1 < tokens.size(); ++i) {
            if (tokens[i].kind == BreakdownTokenKind::EndOfInput)
                Fuzz::Fail("end of input before the last token");
            BreakdownRange range = tokens[i].lexeme->range;
            if (range.begin < previousEnd || range.end < range.begin || range.end > text.size())
                Fuzz::Fail("a token's range is out of order or outside the text");
            previousEnd = range.end;
        }
    }

    RecordingSemantics semantics(text);
    semantics.Parse();
    if (!semantics.StopsAreBalanced())
        Fuzz::Fail("the grammar left stops pushed or frames kept");
    for (const RecordedError& error : semantics.Errors())
        if (error.range.begin > error.range.end || error.range.end > text.size())
            Fuzz::Fail("an error's range lies outside the text");
    return 0;
}
