#include "foundation/LineMaker.h"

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

std::string Cut(const std::vector<std::string>& chunks) {
    PositionRecorder recorder;
    LineMaker maker(&recorder);
    maker.Start();
    for (const std::string& chunk : chunks)
        maker.Receive(chunk.data(), chunk.data() + chunk.size());
    maker.Finish();
    return recorder.record;
}

class LineMakerCases : public testing::TestWithParam<LineCase> {};

TEST_P(LineMakerCases, CutsLinesAtEveryTerminatorKind) {
    EXPECT_EQ(GetParam().expected, Cut(GetParam().chunks));
}

// The same lines whole, split at every byte and byte by byte.
TEST_P(LineMakerCases, CutsTheSameLinesInAnyPieces) {
    std::string whole;
    for (const std::string& chunk : GetParam().chunks)
        whole += chunk;
    EXPECT_EQ(GetParam().expected, Cut({whole}));
    for (size_t split = 0; split <= whole.size(); ++split)
        EXPECT_EQ(GetParam().expected, Cut({whole.substr(0, split), whole.substr(split)})) << "split at " << split;
    std::vector<std::string> bytes;
    for (char c : whole)
        bytes.push_back(std::string(1, c));
    EXPECT_EQ(GetParam().expected, Cut(bytes)) << "byte by byte";
}

INSTANTIATE_TEST_SUITE_P(Terminators, LineMakerCases,
                         testing::Values(LineCase{{}, "<0>0"}, LineCase{{"ab"}, "<0ab>2"}, LineCase{{"a"}, "<0a>1"},
                                         LineCase{{"ab\r\ncd"}, "<0ab[2,4]cd>6"},
                                         LineCase{{"ab\n\rcd"}, "<0ab[2,4]cd>6"},
                                         LineCase{{"a\rb\nc"}, "<0a[1,2]b[3,4]c>5"},
                                         LineCase{{"a\r\nb\n\rc\rd\ne"}, "<0a[1,3]b[4,6]c[7,8]d[9,10]e>11"},
                                         // CR CR and LF LF are two line ends each.
                                         LineCase{{"a\r\rb"}, "<0a[1,2][2,3]b>4"},
                                         LineCase{{"a\n\nb"}, "<0a[1,2][2,3]b>4"},
                                         LineCase{{"\r\r\n\n"}, "<0[0,1][1,3][3,4]>4"},
                                         // A CR LF pair split between chunks is one terminator.
                                         LineCase{{"ab\r", "\ncd"}, "<0ab[2,4]cd>6"},
                                         // A terminator at the very end is reported at Finish.
                                         LineCase{{"ab\r"}, "<0ab[2,3]>3"}, LineCase{{"a\n"}, "<0a[1,2]>2"},
                                         // A line in pieces arrives in pieces.
                                         LineCase{{"a", "b", "\n"}, "<0ab[2,3]>3"}));

} // namespace
