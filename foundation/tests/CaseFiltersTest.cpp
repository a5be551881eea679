#include "foundation/CaseFilters.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Code(DataFilter& filter, const std::string& text, size_t room) {
    std::string buffer(room, '\0');
    ConstData input(text.data(), text.size());
    WritableRange output(&buffer[0], &buffer[0] + room);
    filter.Filter(input, output);
    return buffer.substr(0, static_cast<size_t>(output.next - &buffer[0]));
}
} // namespace

TEST(CaseFilters, ChangeOnlyAsciiLettersAndStopWhenTheOutputIsFull) {
    const std::string text = "Mon, 05 J\xC4n_z";
    EXPECT_EQ("mon, 05 j\xC4n_z", Code(Ascii::CaseLoweringFilter::Instance(), text, 64));
    EXPECT_EQ("MON, 05 J\xC4N_Z", Code(Ascii::CaseRaisingFilter::Instance(), text, 64));
    EXPECT_EQ("mon", Code(Ascii::CaseLoweringFilter::Instance(), text, 3));
    EXPECT_TRUE(Ascii::CaseLoweringFilter::Instance().IsIdle());
    EXPECT_EQ(&Ascii::CaseLoweringFilter::Instance(), &Ascii::CaseLoweringFilter::Instance());
    EXPECT_EQ(&Ascii::CaseRaisingFilter::Instance(), &Ascii::CaseRaisingFilter::Instance());
}
