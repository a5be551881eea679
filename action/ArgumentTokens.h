#pragma once
// The tokens of a substituted argument, read from a private copy so that the
// text the caller logs stays whole.
#include "action/ArgumentTokenizer.h"

#include <string>
#include <vector>

class ArgumentTokens {
public:
    explicit ArgumentTokens(const std::string& text) : buffer(text.begin(), text.end()) { buffer.push_back('\0'); }
    // Quotes removed unless kept; null when there are no (more) tokens.
    const char* First(bool keepQuotes = false) { return tokenizer.First(buffer.data(), keepQuotes); }
    const char* Next() { return tokenizer.Next(false); }

private:
    std::vector<char> buffer;
    ArgumentTokenizer tokenizer;
};
