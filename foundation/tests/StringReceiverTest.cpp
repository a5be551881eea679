#include "foundation/StringReceiver.h"

#include <gtest/gtest.h>

TEST(StringReceiver, ReplacesTheTargetAtEveryStart) {
    std::string target = "old";
    StringReceiver receiver(&target);
    ReceiveAll(receiver, ConstData("new"));
    EXPECT_EQ("new", target);
    receiver.Start();
    EXPECT_EQ("", target);
    receiver.Receive("a", "a" + 1);
    receiver.Receive("bc", "bc" + 2);
    EXPECT_EQ("abc", target);
}

TEST(StringAppender, KeepsWhatTheTargetHoldsAndForgetsItAtFinish) {
    std::string target = "head:";
    StringAppender appender;
    appender.SetTarget(&target);
    ReceiveAll(appender, ConstData("tail"));
    EXPECT_EQ("head:tail", target);
    EXPECT_EQ(nullptr, appender.Target());
}

TEST(StringAppender, AppendsPartsOfItsOwnTarget) {
    struct {
        size_t from, to;
    } const parts[] = {{0, 3}, {1, 3}, {0, 0}};
    for (const auto& part : parts) {
        // Long enough to live on the heap, trimmed so that appending must grow it.
        std::string target(40, 'x');
        target.replace(0, 3, "abc");
        target.shrink_to_fit();
        std::string expected = target + target.substr(part.from, part.to - part.from);
        StringAppender appender(&target);
        appender.Start();
        appender.Receive(target.data() + part.from, target.data() + part.to);
        EXPECT_EQ(expected, target) << part.from << ".." << part.to;

        std::string whole = target;
        appender.Receive(target.data(), target.data() + target.size());
        EXPECT_EQ(whole + whole, target) << "the whole target doubles";
    }
}
