#pragma once
// Splits a command's argument into tokens, in place. Separators are space,
// tab, backspace, line feed and carriage return; NUL ends the text. Double
// quotes group separators into a token and may appear anywhere inside one;
// without keep-quotes they are deleted from the text, with it they stay.
// Both token operations write into the text: they end tokens with NUL bytes
// and move the rest of the text left over deleted quotes.
class ArgumentTokenizer {
public:
    // Resets the cursor; the first token of text, or null when it has none.
    char* First(char* text, bool keepQuotes);
    // The token after the last one, or null when there is none.
    char* Next(bool keepQuotes);

    static bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\b' || c == '\n' || c == '\r'; }

private:
    // Reads the token at start (not a separator, not the end) and leaves the
    // cursor on the next token, or null at the end of the text.
    char* TokenAt(char* start, bool keepQuotes);

    char* cursor = nullptr; // the next token's start; null when exhausted
};
