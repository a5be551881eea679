#include "action/ArgumentTokenizer.h"

#include <cstring>

namespace {

// Deletes the byte at p: the rest of the text, its NUL included, moves left.
void DeleteByte(char* p) {
    std::memmove(p, p + 1, std::strlen(p + 1) + 1);
}

} // namespace

char* ArgumentTokenizer::First(char* text, bool keepQuotes) {
    cursor = nullptr;
    if (!text)
        return nullptr;
    while (IsSeparator(*text))
        ++text;
    if (*text == '\0')
        return nullptr;
    return TokenAt(text, keepQuotes);
}

char* ArgumentTokenizer::Next(bool keepQuotes) {
    if (!cursor || *cursor == '\0')
        return nullptr;
    return TokenAt(cursor, keepQuotes);
}

char* ArgumentTokenizer::TokenAt(char* start, bool keepQuotes) {
    cursor = nullptr;
    char* token = start;
    char* p = start;
    bool quoted = false;
    if (*p == '"') {
        if (p[1] == '\0')
            return nullptr;
        quoted = true;
        ++p;
        if (!keepQuotes)
            token = p;
    }
    for (;;) {
        char c = *p;
        if (c == '\0')
            return token;
        if (c == '"') {
            // A closing quote ends quoted mode, a quote in plain mode opens it.
            quoted = !quoted;
            if (keepQuotes)
                ++p;
            else
                DeleteByte(p);
            continue;
        }
        if (!quoted && IsSeparator(c)) {
            *p++ = '\0';
            while (IsSeparator(*p))
                ++p;
            cursor = p;
            return token;
        }
        ++p;
    }
}
