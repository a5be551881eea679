#pragma once
// Format strings with named placeholders in braces: "{", a name, "}". Each
// placeholder that is not a built-in variable is bound, in order of
// appearance, to the next argument value; the bindings are sorted by name and
// expansion replaces every placeholder by its value. The built-in variables,
// whose names begin with "_", stand for braces and line-break characters.
#include "foundation/CharBuffer.h"
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstddef>

// A "{" without a later "}".
class BadFormatStringError : public DebuggableException {};
// An empty name, or a byte outside the identifier characters after the first.
class ImproperFormatVariableName : public DebuggableException {};
// A "_" name that is not built in, or a name without a binding.
class UndefinedFormatVariable : public DebuggableException {};
// More placeholders needing a value than argument values or binding slots.
class TooManyFormatArguments : public DebuggableException {};
// Argument values or binding slots left over.
class TooFewFormatArguments : public DebuggableException {};

// A format text; the bytes are not owned.
struct FormatString {
    ConstData text;
};

// The format over the bytes of a NUL-terminated text.
inline FormatString MakeFormat(const char* text) {
    return FormatString{ConstData(text)};
}

// A literal run (bytes without "{") or a placeholder's name.
struct FormatToken {
    enum Kind { Literal, Placeholder };
    Kind kind;
    ConstData text;
};

// Splits a format text into tokens, front to back. A "}" in literal text is
// literal.
class FormatTokenizer {
public:
    explicit FormatTokenizer(ConstData text) : position(text.begin), end(text.end) {}
    // The next token; false when there is none left. A "{" without a later
    // "}" throws BadFormatStringError.
    bool Next(FormatToken& token);

private:
    const char* position;
    const char* end;
};

// A placeholder name and its value; both ranges refer to the caller's bytes.
struct FormatBinding {
    ConstData name;
    ConstData value;
};

// By name, then by value, byte by byte as unsigned values; a range that is a
// prefix of the other sorts first.
bool operator<(const FormatBinding& a, const FormatBinding& b);

// True when the name begins with "_".
bool IsBuiltinFormatVariable(ConstData name);

// ImproperFormatVariableName for an empty name or a byte after the first that
// is not an identifier character; UndefinedFormatVariable for a "_" name that
// is not built in.
void ValidateFormatVariableName(ConstData name);

// Binds each placeholder that is not built in to the next value, writing the
// bindings into the array, and sorts them. TooManyFormatArguments when the
// values or the slots run out; TooFewFormatArguments when either is left
// over. A name used twice takes two values.
void BindFormatArguments(ConstData text, const ConstData* values, size_t valueCount, FormatBinding* bindings,
                         size_t bindingCount);

// The value of the first entry with this name in a table sorted by name then
// value; UndefinedFormatVariable when there is none.
ConstData GetFormatVariable(ConstData name, const FormatBinding* table, size_t count);

// A "_" name from the built-in table, any other from the sorted bindings;
// ImproperFormatVariableName for an empty name.
ConstData ResolveFormatVariable(ConstData name, const FormatBinding* bindings, size_t count);

// The text with every placeholder replaced by its value. Nothing is handed
// out unless expansion succeeds.
CharBuffer ExpandFormat(ConstData text, const FormatBinding* bindings, size_t count);

// Expands a format that holds literal text and built-in variables only; any
// other placeholder throws TooManyFormatArguments.
CharBuffer FormatWithoutArguments(const FormatString& format);
