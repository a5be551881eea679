#include "enginehost/LineMaker.h"

#include "foundation/LineReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records line ends with their positions, so that terminator lengths show.
class PositionRecorder : public LineReceiver {
public:
    void StartLines(uint64_t position) override { record += "<" + std::to_string(position); }
    void LineText(const char* begin, const char* end) override { record.append(begin, end); }
    void LineEnd(uint64_t from, uint64_t to) override {
        record += "[" + std::to_string(from) + "," + std::to_string(to) + "]";
    }
    void EndLines(uint64_t total) override { record += ">" + std::to_string(total); }

    std::string record;
};

struct LineCase {
    std::vector<std::string> chunks;
    const char* expected;
};

class LineMakerCases : public testing::TestWithParam<LineCase> {};

TEST_P(LineMakerCases, CutsLinesAtEveryTerminatorKind) {
    PositionRecorder recorder;
    LineMaker maker(&recorder);
    maker.Start();
    for (const std::string& chunk : GetParam().chunks)
        maker.Receive(chunk.data(), chunk.data() + chunk.size());
    maker.Finish();
    EXPECT_EQ(GetParam().expected, recorder.record);
}

INSTANTIATE_TEST_SUITE_P(
    Terminators, LineMakerCases,
    testing::Values(LineCase{{}, "<0>0"}, LineCase{{"ab"}, "<0ab>2"}, LineCase{{"ab\r\ncd"}, "<0ab[2,4]cd>6"},
                    LineCase{{"ab\n\rcd"}, "<0ab[2,4]cd>6"}, LineCase{{"a\rb\nc"}, "<0a[1,2]b[3,4]c>5"},
                    // CR CR and LF LF are two line ends each.
                    LineCase{{"a\r\rb"}, "<0a[1,2][2,3]b>4"}, LineCase{{"a\n\nb"}, "<0a[1,2][2,3]b>4"},
                    // A CR LF pair split between chunks is one terminator.
                    LineCase{{"ab\r", "\ncd"}, "<0ab[2,4]cd>6"},
                    // A terminator at the very end is reported at Finish.
                    LineCase{{"ab\r"}, "<0ab[2,3]>3"},
                    // A line in pieces arrives in pieces.
                    LineCase{{"a", "b", "\n"}, "<0ab[2,3]>3"}));

} // namespace
