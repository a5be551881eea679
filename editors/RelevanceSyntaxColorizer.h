#pragma once
// Colours one UTF-8 text range of relevance from start to end. As a stream it
// counts UTF-8 characters: the length of a character is read from its first
// byte (below 0x80 one, 110xxxxx two, 1110xxxx three, anything else four;
// a character cut short by the end of the range ends there).
// Used from one thread at a time.
#include "editors/ColorRun.h"
#include "editors/RelevanceColorization.h"

#include <vector>

class RelevanceSyntaxColorizer : public SeekingCharacterStream, public TokenReceiver {
public:
    RelevanceSyntaxColorizer();

    // Appends the runs of the range to runs, which must be empty, with begin
    // and end as byte offsets from the range's start. The runs cover the range
    // without gap; text that no lexeme reports is {0, 27}.
    void Colorize(ConstData range, std::vector<ColorRun>& runs);

    // The stream over the range being coloured; reading, advancing and seeking
    // at or past the end throw SyntaxColorizerStreamExhausted.
    ConstData Current() const override;
    void Advance() override;
    int Position() const override { return index; }
    bool AtEnd() const override { return index >= count; }
    void Rewind() override;
    void Seek(int position) override;
    int FurthestPosition() const override { return 0; }

    void Receive(const TokenClass& tokenClass, int begin, int end) override;

private:
    const char* NextCharacter(const char* from) const;

    RelevanceColorization rules;
    ColorizationDriver driver;
    std::vector<ColorRun>* output = nullptr;
    ConstData range;
    // The byte offset of every character, and of the range's end after them:
    // seeking back lands on the boundaries that stepping forward made, even in
    // text that is not valid UTF-8.
    std::vector<int> starts;
    int lastEnd = 0;
    int index = 0;
    int count = 0;
};

// The process-wide one-shot colourizer, made on first use.
RelevanceSyntaxColorizer& SharedRelevanceSyntaxColorizer();
