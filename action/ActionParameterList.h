#pragma once
// The parameters of one action run: entries "name=value" in the order added,
// each name (compared with case) at most once.
#include "foundation/ConstData.h"
#include "foundation/Stringy.h"
#include "foundation/TypedSegmentedArray.h"

#include <string>
#include <unordered_map>

class ActionParameterList {
public:
    // Adds a parameter written as "name"="value" (blanks and tabs around the
    // "=", trailing blanks and line ends allowed; the value runs to the last
    // quote, inner quotes included). False, adding nothing, for any other
    // form, an empty name, a name holding "=", a name already present, or,
    // with percent decoding, a "%" without two bytes after it.
    bool AddQuoted(const char* text, bool percentDecoding);
    // The value of the first entry "name=..."; false when there is none.
    // Costs the name's length, not the number of entries (a name holding
    // "=" is looked for entry by entry).
    bool Find(ConstData name, ConstData& value) const;
    size_t Count() const { return entries.Count(); }

private:
    TypedSegmentedArray<Stringy, 8> entries;
    // Every entry's name (the text before its first "=") and its index.
    std::unordered_map<std::string, size_t> names;
};
