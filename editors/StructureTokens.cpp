#include "editors/StructureTokens.h"

#include <algorithm>

namespace {

// Records the tokens of a range at positions from its start.
class Recorder : public SimpleRelevanceAcceptor {
public:
    Recorder(std::vector<StructureTokens::Token>& found, int base) : found(found), base(base) {}
    void Begin() override {}
    void Accept(int kind, int characterIndex, int) override { found.push_back({kind, base + characterIndex}); }
    void End() override {}

private:
    std::vector<StructureTokens::Token>& found;
    int base;
};

bool AllSingleBytes(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

void StructureTokens::Scan(const std::string& text, size_t begin, size_t end, std::vector<Token>& found,
                           std::vector<int>& starts) {
    Recorder recorder(found, static_cast<int>(begin));
    SimpleRelevanceScanner scanner(recorder);
    scanner.Scan(ConstData(text.data() + begin, text.data() + end));
    // Line starts outside strings, the way the scanner pairs quotes.
    bool inString = false;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] == '"')
            inString = !inString;
        else if (text[i] == '\r' && !inString)
            starts.push_back(static_cast<int>(i + 1));
    }
}

void StructureTokens::Rebuild(const std::string& text) {
    tokens.clear();
    lineStarts.clear();
    singleBytes = AllSingleBytes(text);
    if (!singleBytes) {
        // Positions count characters: the scanner's own indexes.
        Recorder recorder(tokens, 0);
        SimpleRelevanceScanner(recorder).Scan(ConstData(text.data(), text.data() + text.size()));
        return;
    }
    Scan(text, 0, text.size(), tokens, lineStarts);
}

size_t StructureTokens::Update(const std::string& text, const TextChange& change) {
    if (!singleBytes || !AllSingleBytes(text) || change.newEnd > static_cast<int>(text.size())) {
        Rebuild(text);
        return text.size();
    }
    // From the last line start at or before the change; a word or string
    // around the change begins after it.
    auto before = std::upper_bound(lineStarts.begin(), lineStarts.end(), change.start);
    int restart = before == lineStarts.begin() ? 0 : *std::prev(before);
    // To the first line start after the change whose scan arrives there
    // outside a string: an even number of quotes from the restart.
    auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), change.oldEnd);
    int difference = change.Difference();
    size_t resume = text.size();
    if (after != lineStarts.end()) {
        size_t candidate = static_cast<size_t>(*after + difference);
        if (std::count(text.begin() + restart, text.begin() + static_cast<std::ptrdiff_t>(candidate), '"') % 2 == 0)
            resume = candidate;
    }

    std::vector<Token> updated(
        tokens.begin(), std::lower_bound(tokens.begin(), tokens.end(), restart,
                                         [](const Token& token, int position) { return token.position < position; }));
    std::vector<int> starts(lineStarts.begin(), before);
    Scan(text, static_cast<size_t>(restart), resume, updated, starts);
    if (resume < text.size()) {
        int oldResume = static_cast<int>(resume) - difference;
        for (auto token = std::lower_bound(tokens.begin(), tokens.end(), oldResume,
                                           [](const Token&t, int position) { return t.position < position; });
             token != tokens.end(); ++token)
            updated.push_back({token->kind, token->position + difference});
        // The resume point itself was found again by the scan.
        for (auto start = std::upper_bound(lineStarts.begin(), lineStarts.end(), oldResume); start != lineStarts.end();
             ++start)
            starts.push_back(*start + difference);
    }
    tokens.swap(updated);
    lineStarts.swap(starts);
    return resume - static_cast<size_t>(restart);
}

void StructureTokens::Report(SimpleRelevanceAcceptor& acceptor) const {
    acceptor.Begin();
    for (const Token& token : tokens)
        acceptor.Accept(token.kind, token.position, token.position);
    acceptor.End();
}
