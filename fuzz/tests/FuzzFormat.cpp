// Format strings. The input is the format text, then argument values, each
// after a NUL byte. Invariants: binding and expansion fail only with the
// format errors; an expansion that succeeds is the tokens' literal runs and
// resolved placeholders in order.
#include "foundation/CharBuffer.h"
#include "foundation/FormatString.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<ConstData> SplitAtNul(const char* text, size_t size) {
    std::vector<ConstData> fields;
    const char* start = text;
    for (const char* p = text; p != text + size; ++p) {
        if (*p == 0) {
            fields.push_back(ConstData(start, p));
            start = p + 1;
        }
    }
    fields.push_back(ConstData(start, text + size));
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ConstData> fields = SplitAtNul(reinterpret_cast<const char*>(data), size);
    ConstData format = fields[0];
    std::vector<ConstData> values(fields.begin() + 1, fields.end());

    std::vector<FormatToken> tokens;
    try {
        FormatTokenizer tokenizer(format);
        FormatToken token;
        while (tokenizer.Next(token))
            tokens.push_back(token);
    } catch (const BadFormatStringError&) {
        return 0;
    }
    size_t slots = 0;
    for (const FormatToken& token : tokens)
        if (token.kind == FormatToken::Placeholder && !IsBuiltinFormatVariable(token.text))
            ++slots;
    std::vector<FormatBinding> bindings(slots);
    try {
        BindFormatArguments(format, values.data(), values.size(), bindings.data(), bindings.size());
        CharBuffer expanded = ExpandFormat(format, bindings.data(), bindings.size());
        std::string expected;
        for (const FormatToken& token : tokens) {
            ConstData piece = token.kind == FormatToken::Literal
                                  ? token.text
                                  : ResolveFormatVariable(token.text, bindings.data(), bindings.size());
            expected.append(piece.begin, piece.end);
        }
        if (std::string(expanded.Begin(), expanded.Size()) != expected)
            Fuzz::Fail("an expansion is not its tokens' texts in order");
    } catch (const ImproperFormatVariableName&) {
    } catch (const UndefinedFormatVariable&) {
    } catch (const TooManyFormatArguments&) {
    } catch (const TooFewFormatArguments&) {
    }
    return 0;
}
