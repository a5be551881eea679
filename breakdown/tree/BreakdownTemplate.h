#pragma once
// Filling the breakdown's message and clause templates: every placeholder
// ("$" and a name) is replaced in one left-to-right pass, so that a value
// that itself contains a placeholder name (a user's string constant holding
// "$clause") is copied as it stands and never rewritten.
#include "foundation/ConstData.h"
#include "foundation/StringPL.h"

#include <initializer_list>

struct BreakdownPlaceholder {
    const char* name; // with its "$"
    ConstData value;
};

// The template with each occurrence of a placeholder's name replaced by its
// value; where two names match at one position the longer wins. Text that
// matches no name, "$" included, is copied.
StringPL FillTemplate(const char* templateText, const BreakdownPlaceholder* first, const BreakdownPlaceholder* last);
inline StringPL FillTemplate(const char* templateText, std::initializer_list<BreakdownPlaceholder> placeholders) {
    return FillTemplate(templateText, placeholders.begin(), placeholders.end());
}
