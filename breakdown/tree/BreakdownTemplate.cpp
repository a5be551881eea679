#include "breakdown/tree/BreakdownTemplate.h"

#include <cstring>
#include <string>

StringPL FillTemplate(const char* templateText, const BreakdownPlaceholder* first, const BreakdownPlaceholder* last) {
    std::string filled;
    for (const char* p = templateText; *p;) {
        const BreakdownPlaceholder* match = nullptr;
        std::size_t matchLength = 0;
        if (*p == '$') {
            for (const BreakdownPlaceholder* placeholder = first; placeholder != last; ++placeholder) {
                std::size_t length = std::strlen(placeholder->name);
                if (length > matchLength && std::strncmp(p, placeholder->name, length) == 0) {
                    match = placeholder;
                    matchLength = length;
                }
            }
        }
        if (match) {
            filled.append(match->value.begin, match->value.Size());
            p += matchLength;
        } else {
            filled += *p++;
        }
    }
    return StringPL(filled.c_str(), static_cast<int>(filled.size()));
}
