#include "editors/StyleTable.h"
#include "ColorizationTestSupport.h"
#include "editors/JINTERColorization.h"
#include "editors/RelevanceColorization.h"
#include "foundation/Ascii.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct TableCase {
    const char* name;
    const StyleTable& (*table)();
    std::size_t count;
};

class StyleTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(StyleTables, SortedByUnsignedBytesWithDefaultClass) {
    const SortedWordTable& words = GetParam().table().Words();
    EXPECT_EQ(GetParam().count, words.Count());
    for (const SortedWordEntry* entry = words.begin + 1; entry < words.end; ++entry)
        EXPECT_LT(std::strcmp(entry[-1].text, entry->text), 0) << entry[-1].text << " / " << entry->text;
    EXPECT_EQ(DefaultTokenClass, StyleTable::ClassOf(*words.defaultValue));
}

INSTANTIATE_TEST_SUITE_P(All, StyleTables,
                         ::testing::Values(TableCase{"Operators", OperatorStyleTable, 16},
                                           TableCase{"Keywords", KeywordStyleTable, 54},
                                           TableCase{"Articles", ArticleStyleTable, 3},
                                           TableCase{"LineKeys", LineKeyStyleTable, 7}),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

std::string Expected(const std::string& text, const TokenClass& tokenClass) {
    return text + "=" + std::to_string(tokenClass.style) + "/" + std::to_string(tokenClass.kind);
}

TEST(StyleTables, EveryKeywordPhraseAndOperatorIsOneTokenOfItsClass) {
    RelevanceColorization rules;
    for (const StyleTable* table : {&KeywordStyleTable(), &OperatorStyleTable()}) {
        const SortedWordTable& words = table->Words();
        for (const SortedWordEntry* entry = words.begin; entry < words.end; ++entry) {
            std::string text = entry->text;
            if (text.back() == ' ')
                text.pop_back();
            EXPECT_EQ(Expected(text, StyleTable::ClassOf(entry->value)),
                      DescribeTokens(text, ColorWholeText(rules, text)));
        }
    }
}

TEST(StyleTables, EveryLineKeyIsRecognisedInAnyCase) {
    JINTERColorization rules;
    const SortedWordTable& words = LineKeyStyleTable().Words();
    for (const SortedWordEntry* entry = words.begin; entry < words.end; ++entry) {
        std::string upper = entry->text;
        for (char& c : upper)
            c = static_cast<char>(Ascii::ToUpper(static_cast<unsigned char>(c)));
        for (const std::string& key : {std::string(entry->text), upper})
            EXPECT_EQ(Expected(key, StyleTable::ClassOf(entry->value)),
                      DescribeTokens(key, ColorWholeText(rules, key)));
    }
}

} // namespace
