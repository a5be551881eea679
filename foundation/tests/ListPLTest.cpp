#include "foundation/ListPL.h"

#include "foundation/StringPL.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Items(const ListPL<int>& list) {
    std::vector<int> items;
    for (int item : list)
        items.push_back(item);
    return items;
}

TEST(ListPL, AppendsAtTheTailAndWalksWithTheCursor) {
    ListPL<int> list;
    EXPECT_TRUE(list.IsEmpty());
    int* first = list.Append(1);
    list.Append(2);
    list.Append(3);
    EXPECT_EQ(3u, list.Count());
    EXPECT_EQ(1, *first);
    list.Rewind();
    std::vector<int> walked;
    while (list.HasCurrent()) {
        walked.push_back(list.Current());
        list.Advance();
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), walked);
    EXPECT_EQ(first, &(list.Rewind(), list.Current())) << "items never move";
}

TEST(ListPL, WalkingOffTheEndThrows) {
    ListPL<int> list;
    EXPECT_THROW(list.Current(), NoMoreItemsException);
    list.Append(1);
    list.Rewind();
    list.Advance();
    try {
        list.Advance();
        FAIL() << "no exception";
    } catch (const NoMoreItemsException& error) {
        EXPECT_STREQ("A ListPL iterator walked off the end of the list.", error.what());
    }
    EXPECT_THROW(list.Current(), NoMoreItemsException);
}

TEST(ListPL, CopiesAreDeepAndRewound) {
    ListPL<Pair<StringPL, StringPL>> list;
    list.Append(Pair<StringPL, StringPL>("a", "1"));
    list.Append(Pair<StringPL, StringPL>("b", "2"));
    list.Rewind();
    list.Advance();
    ListPL<Pair<StringPL, StringPL>> copy(list);
    list.Current().second = "changed";
    EXPECT_STREQ("a", copy.Current().first.CStr()) << "the copy's cursor is at its head";
    copy.Advance();
    EXPECT_STREQ("2", copy.Current().second.CStr());

    ListPL<int> numbers;
    numbers.Append(1);
    ListPL<int> assigned;
    assigned.Append(9);
    assigned = numbers;
    numbers.Append(2);
    EXPECT_EQ((std::vector<int>{1}), Items(assigned));
    ListPL<int> moved(std::move(numbers));
    EXPECT_EQ((std::vector<int>{1, 2}), Items(moved));
    EXPECT_TRUE(numbers.IsEmpty());
}

} // namespace
