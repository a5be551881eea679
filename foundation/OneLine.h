#pragma once
// Text that must stay on one line of a log or a message.
#include <string>

// The text with each run of CR and LF bytes replaced by one blank.
inline std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        while (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n'))
            ++i;
        line += ' ';
    }
    return line;
}
