#include "foundation/LineReceiver.h"

#include "StreamTestStages.h"

#include <gtest/gtest.h>

TEST(LineFlattener, JoinsLinePiecesWithTheLineEndText) {
    RecordingDataReceiver target;
    LineFlattener flattener;
    flattener.WithCRLF(&target);
    flattener.StartLines(0);
    flattener.LineText("Q: ", "Q: " + 3);
    flattener.LineText("1+1", "1+1" + 3);
    flattener.LineEnd(6, 7);
    flattener.LineText("A: 2", "A: 2" + 4);
    flattener.LineEnd(11, 13);
    flattener.LineEnd(13, 14);
    flattener.EndLines(14);
    EXPECT_EQ("Q: 1+1\r\nA: 2\r\n\r\n", target.bytes);
    EXPECT_EQ('S', target.calls.front());
    EXPECT_EQ('F', target.calls.back());
    EXPECT_EQ(nullptr, flattener.Target()) << "the target is forgotten at the end";
}

TEST(LineFlattener, UsesAnyLineEndText) {
    RecordingDataReceiver target;
    LineFlattener flattener;
    flattener.Init(ConstData("\n"), &target);
    flattener.StartLines(100);
    flattener.LineText("x", "x" + 1);
    flattener.LineEnd(101, 102);
    flattener.EndLines(102);
    EXPECT_EQ("x\n", target.bytes);
}

TEST(IgnoreLineReceiver, IsOneInstance) {
    EXPECT_EQ(&IgnoreLineReceiver::Instance(), &IgnoreLineReceiver::Instance());
}
