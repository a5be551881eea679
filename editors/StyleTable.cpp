#include "editors/StyleTable.h"

#include <vector>

namespace {

// The word-table copy of a style table: each value packs style and kind.
SortedWordTable BuildWords(const StyleTable::Entry* entries) {
    std::size_t count = 0;
    while (entries[count].text)
        ++count;
    auto* words = new SortedWordEntry[count + 1]; // kept for the life of the process
    for (std::size_t i = 0; i <= count; ++i)
        words[i] = SortedWordEntry{entries[i].text, entries[i].tokenClass.style << 8 | entries[i].tokenClass.kind};
    return SortedWordTable::FromZeroTerminated(words);
}

constexpr TokenClass Op(int kind) {
    return TokenClass{3, kind};
}
constexpr TokenClass Word(int kind) {
    return TokenClass{1, kind};
}

const StyleTable::Entry operatorEntries[] = {
    {"!=", Op(20)},
    {"&", Op(19)},
    {"(", {0, 15}},
    {")", {0, 2}},
    {"*", Op(19)},
    {"+", Op(18)},
    {",", Op(22)},
    {"-", Op(11)},
    {"/", Op(19)},
    {";", Op(3)},
    {"<", Op(20)},
    {"<=", Op(20)},
    {"=", Op(20)},
    {">", Op(20)},
    {">=", Op(20)},
    {"|", Op(27)},
    {nullptr, DefaultTokenClass},
};

const StyleTable::Entry keywordEntries[] = {
    {"a ", {2, 8}},
    {"an ", {2, 8}},
    {"and ", Word(0)},
    {"as ", Word(1)},
    {"contains ", Word(20)},
    {"does not contain ", Word(20)},
    {"does not end with ", Word(20)},
    {"does not equal ", Word(20)},
    {"does not start with ", Word(20)},
    {"else ", Word(5)},
    {"ends with ", Word(20)},
    {"equals ", Word(20)},
    {"exist ", Word(6)},
    {"exist no ", Word(13)},
    {"exists ", Word(6)},
    {"exists no ", Word(13)},
    {"false ", {5, 4}},
    {"if ", Word(7)},
    {"is ", Word(20)},
    {"is contained by ", Word(20)},
    {"is equal to ", Word(20)},
    {"is greater than ", Word(20)},
    {"is greater than or equal to ", Word(20)},
    {"is less than ", Word(20)},
    {"is less than or equal to ", Word(20)},
    {"is not ", Word(20)},
    {"is not contained by ", Word(20)},
    {"is not equal to ", Word(20)},
    {"is not greater than ", Word(20)},
    {"is not greater than or equal to ", Word(20)},
    {"is not less than ", Word(20)},
    {"is not less than or equal to ", Word(20)},
    {"it ", Word(9)},
    {"item ", Word(10)},
    {"items ", Word(10)},
    {"mod ", Word(19)},
    {"nil ", Word(27)},
    {"not ", Word(12)},
    {"nothing ", Word(27)},
    {"null ", Word(27)},
    {"number of ", Word(14)},
    {"of ", Word(16)},
    {"or ", Word(17)},
    {"starts with ", Word(20)},
    {"the ", {2, 8}},
    {"then ", Word(21)},
    {"there do not exist ", Word(13)},
    {"there does not exist ", Word(13)},
    {"there exist ", Word(6)},
    {"there exist no ", Word(13)},
    {"there exists ", Word(6)},
    {"there exists no ", Word(13)},
    {"true ", {5, 4}},
    {"whose ", Word(23)},
    {nullptr, DefaultTokenClass},
};

const StyleTable::Entry articleEntries[] = {
    {"a", {2, 8}},
    {"an", {2, 8}},
    {"the", {2, 8}},
    {nullptr, DefaultTokenClass},
};

const StyleTable::Entry lineKeyEntries[] = {
    {"a:", {9, 25}},
    {"e:", {9, 25}},
    {"f:", {9, 25}},
    {"i:", {9, 25}},
    {"q:", {8, 26}},
    {"t:", {9, 25}},
    {"x-relevant-when:", {8, 26}},
    {nullptr, DefaultTokenClass},
};

} // namespace

StyleTable::StyleTable(const Entry* entries) : words(BuildWords(entries)) {}

const StyleTable& OperatorStyleTable() {
    static const StyleTable table(operatorEntries);
    return table;
}

const StyleTable& KeywordStyleTable() {
    static const StyleTable table(keywordEntries);
    return table;
}

const StyleTable& ArticleStyleTable() {
    static const StyleTable table(articleEntries);
    return table;
}

const StyleTable& LineKeyStyleTable() {
    static const StyleTable table(lineKeyEntries);
    return table;
}

namespace {
// Builds every table during static initialisation, before any thread starts.
const bool tablesBuilt = (OperatorStyleTable(), KeywordStyleTable(), ArticleStyleTable(), LineKeyStyleTable(), true);
} // namespace
