#include "editors/ItemRange.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<ItemRange> Find(const std::string& text, int kind) {
    std::vector<ItemRange> items{ItemRange(9, 9, 9, 9)}; // replaced
    FindItems(ConstData(text.data(), text.size()), kind, items);
    return items;
}

TEST(FindItems, QuestionsStartAfterTheColonAndIncludeTheLineBreak) {
    const std::string text = "q: a\rQ:b\rqx: c\r X-relevant-when: d\rx-RELEVANT-when:e";
    EXPECT_EQ((std::vector<ItemRange>{{2, 5, 2, 5}, {7, 9, 7, 9}, {51, 52, 51, 52}}), Find(text, ItemKind::Question));
}

TEST(FindItems, AnswersCoverTheWholeLine) {
    const std::string text = "q: x\rA: True\ranswer: 1\re:bad\rT: 1 ms";
    EXPECT_EQ((std::vector<ItemRange>{{5, 13, 5, 13}, {23, 29, 23, 29}, {29, 36, 29, 36}}),
              Find(text, ItemKind::Answer));
}

TEST(FindItems, CarriageReturnLineFeedMakesAnExtraEmptyLine) {
    const std::string text = "a: 1\r\na: 2\n";
    EXPECT_EQ((std::vector<ItemRange>{{0, 5, 0, 5}, {6, 11, 6, 11}}), Find(text, ItemKind::Answer));
}

TEST(FindItems, OnlyTheTextBeforeTheFirstColonIsTheKey) {
    EXPECT_EQ((std::vector<ItemRange>{{2, 38, 2, 38}}), Find("q:" + std::string(33, 'w') + ": x", ItemKind::Question));
    EXPECT_TRUE(Find("x-relevant-when : x", ItemKind::Question).empty()); // a blank belongs to the key
    EXPECT_TRUE(Find(std::string(40, 'z') + ": q: x", ItemKind::Question).empty());
    EXPECT_TRUE(Find("", ItemKind::Question).empty());
    EXPECT_TRUE(Find("no colon here\r", ItemKind::Answer).empty());
}

TEST(FindItems, ColonOfTheNextLineIsNotThisLinesKey) {
    EXPECT_TRUE(Find("q\r: x", ItemKind::Question).empty());
}

TEST(ItemRange, InvalidRangesAreRefused) {
    EXPECT_THROW(ItemRange(-1, 0, 0, 0), InvalidSyntaxRange);
    EXPECT_THROW(ItemRange(2, 1, 0, 0), InvalidSyntaxRange);
    EXPECT_THROW(ItemRange(0, 0, -1, 0), InvalidSyntaxRange);
    EXPECT_THROW(ItemRange(0, 0, 2, 1), InvalidSyntaxRange);
    EXPECT_NO_THROW(ItemRange(0, 0, 0, 0));
}

} // namespace
