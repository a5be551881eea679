#include "foundation/FormatString.h"

#include "foundation/Ascii.h"

#include <algorithm>
#include <cstring>

namespace {
const size_t builtinCount = 6;

// The built-in variables, sorted by name. Built on first use, so that formats
// expanded during static initialisation find the table complete.
const FormatBinding* BuiltinVariables() {
    static const FormatBinding table[builtinCount] = {
        {ConstData("_cbrace"), ConstData("}")},  {ConstData("_cr"), ConstData("\r")},
        {ConstData("_crlf"), ConstData("\r\n")}, {ConstData("_lf"), ConstData("\n")},
        {ConstData("_obrace"), ConstData("{")},  {ConstData("_tab"), ConstData("\t")},
    };
    return table;
}

// Unsigned byte order; a prefix sorts first.
int CompareRanges(ConstData a, ConstData b) {
    size_t shared = std::min(a.Size(), b.Size());
    int order = shared ? std::memcmp(a.begin, b.begin, shared) : 0;
    if (order != 0)
        return order;
    if (a.Size() == b.Size())
        return 0;
    return a.Size() < b.Size() ? -1 : 1;
}

// A growing NUL-terminated byte buffer, first capacity 16 bytes.
class ExpansionBuffer {
public:
    ExpansionBuffer() : bytes(new char[16]), size(0), capacity(16) { bytes[0] = '\0'; }
    ExpansionBuffer(const ExpansionBuffer&) = delete;
    ExpansionBuffer& operator=(const ExpansionBuffer&) = delete;
    ~ExpansionBuffer() { delete[] bytes; }

    void Append(ConstData range) {
        size_t needed = size + range.Size() + 1;
        if (needed > capacity) {
            size_t grown = capacity;
            while (grown < needed)
                grown *= 2;
            char* larger = new char[grown];
            std::memcpy(larger, bytes, size + 1);
            delete[] bytes;
            bytes = larger;
            capacity = grown;
        }
        if (!range.IsEmpty())
            std::memcpy(bytes + size, range.begin, range.Size());
        size += range.Size();
        bytes[size] = '\0';
    }

    CharBuffer Release() {
        char* text = bytes;
        bytes = nullptr;
        return CharBuffer::Adopt(text, text + size);
    }

private:
    char* bytes;
    size_t size;
    size_t capacity;
};
} // namespace

bool FormatTokenizer::Next(FormatToken& token) {
    if (position == end)
        return false;
    if (*position == '{') {
        const char* close = std::find(position + 1, end, '}');
        if (close == end)
            throw BadFormatStringError();
        token.kind = FormatToken::Placeholder;
        token.text = ConstData(position + 1, close);
        position = close + 1;
        return true;
    }
    const char* open = std::find(position, end, '{');
    token.kind = FormatToken::Literal;
    token.text = ConstData(position, open);
    position = open;
    return true;
}

bool operator<(const FormatBinding& a, const FormatBinding& b) {
    int order = CompareRanges(a.name, b.name);
    if (order != 0)
        return order < 0;
    return CompareRanges(a.value, b.value) < 0;
}

bool IsBuiltinFormatVariable(ConstData name) {
    return !name.IsEmpty() && *name.begin == '_';
}

void ValidateFormatVariableName(ConstData name) {
    if (name.IsEmpty())
        throw ImproperFormatVariableName();
    if (IsBuiltinFormatVariable(name)) {
        GetFormatVariable(name, BuiltinVariables(), builtinCount);
        return;
    }
    for (const char* p = name.begin + 1; p != name.end; ++p)
        if (!Ascii::IdentifierCharacters().Contains(*p))
            throw ImproperFormatVariableName();
}

void BindFormatArguments(ConstData text, const ConstData* values, size_t valueCount, FormatBinding* bindings,
                         size_t bindingCount) {
    size_t used = 0;
    FormatTokenizer tokens(text);
    FormatToken token;
    while (tokens.Next(token)) {
        if (token.kind != FormatToken::Placeholder)
            continue;
        ValidateFormatVariableName(token.text);
        if (IsBuiltinFormatVariable(token.text))
            continue;
        if (used == valueCount || used == bindingCount)
            throw TooManyFormatArguments();
        bindings[used] = FormatBinding{token.text, values[used]};
        ++used;
    }
    if (used != valueCount || used != bindingCount)
        throw TooFewFormatArguments();
    std::sort(bindings, bindings + used);
}

ConstData GetFormatVariable(ConstData name, const FormatBinding* table, size_t count) {
    const FormatBinding* end = table + count;
    const FormatBinding* found = std::lower_bound(table, end, FormatBinding{name, ConstData()});
    if (found == end || found->name != name)
        throw UndefinedFormatVariable();
    return found->value;
}

ConstData ResolveFormatVariable(ConstData name, const FormatBinding* bindings, size_t count) {
    if (name.IsEmpty())
        throw ImproperFormatVariableName();
    if (IsBuiltinFormatVariable(name))
        return GetFormatVariable(name, BuiltinVariables(), builtinCount);
    return GetFormatVariable(name, bindings, count);
}

CharBuffer ExpandFormat(ConstData text, const FormatBinding* bindings, size_t count) {
    ExpansionBuffer expansion;
    FormatTokenizer tokens(text);
    FormatToken token;
    while (tokens.Next(token)) {
        if (token.kind == FormatToken::Literal)
            expansion.Append(token.text);
        else
            expansion.Append(ResolveFormatVariable(token.text, bindings, count));
    }
    return expansion.Release();
}

CharBuffer FormatWithoutArguments(const FormatString& format) {
    BindFormatArguments(format.text, nullptr, 0, nullptr, 0);
    return ExpandFormat(format.text, nullptr, 0);
}
