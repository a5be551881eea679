#include "editors/RelevanceSyntaxColorizer.h"

RelevanceSyntaxColorizer::RelevanceSyntaxColorizer() : driver(rules) {}

const char* RelevanceSyntaxColorizer::NextCharacter(const char* from) const {
    unsigned char lead = static_cast<unsigned char>(*from);
    int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    // A character cut short by the end of the range ends there.
    return range.end - from < length ? range.end : from + length;
}

void RelevanceSyntaxColorizer::Colorize(ConstData text, std::vector<ColorRun>& runs) {
    output = &runs;
    range = text;
    lastEnd = 0;
    index = 0;
    starts.clear();
    for (const char* p = text.begin; p < text.end; p = NextCharacter(p))
        starts.push_back(static_cast<int>(p - text.begin));
    count = static_cast<int>(starts.size());
    starts.push_back(static_cast<int>(text.Size()));
    driver.state = rules.InitialState();
    while (!AtEnd())
        driver.Step(*this, *this);
    if (lastEnd < count)
        runs.push_back(ColorRun{0, 27, lastEnd, count});

    for (ColorRun& run : runs) {
        run.begin = starts[run.begin];
        run.end = starts[run.end];
    }
    output = nullptr;
}

ConstData RelevanceSyntaxColorizer::Current() const {
    if (AtEnd())
        throw SyntaxColorizerStreamExhausted();
    return ConstData(range.begin + starts[index], range.begin + starts[index + 1]);
}

void RelevanceSyntaxColorizer::Advance() {
    if (AtEnd())
        throw SyntaxColorizerStreamExhausted();
    ++index;
}

void RelevanceSyntaxColorizer::Rewind() {
    index = 0;
}

void RelevanceSyntaxColorizer::Seek(int position) {
    if (position < 0 || position >= count)
        throw SyntaxColorizerStreamExhausted();
    index = position;
}

void RelevanceSyntaxColorizer::Receive(const TokenClass& tokenClass, int begin, int end) {
    if (begin > lastEnd)
        output->push_back(ColorRun{0, 27, lastEnd, begin});
    output->push_back(ColorRun{tokenClass.style, tokenClass.kind, begin, end});
    lastEnd = end;
}

RelevanceSyntaxColorizer& SharedRelevanceSyntaxColorizer() {
    static RelevanceSyntaxColorizer colorizer;
    return colorizer;
}
