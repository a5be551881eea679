#include "action/RelevanceSubstitution.h"

#include "ActionTestSupport.h"
#include "enginehost/EngineLock.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Event.h"
#include "foundation/ScopedLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class SubstitutionTest : public EngineStorageTest {
protected:
    RecordingOutput output;
    DebuggerLog log{&output};
    DebuggerEvaluationContext context{&log};

    // The substituted text, or "<failed>".
    std::string Substitute(const std::string& text) {
        Stringy out;
        if (!SubstituteArgument(context, Stringy(text.c_str(), static_cast<uint32_t>(text.size())), out))
            return "<failed>";
        return std::string(out.CStr(), out.Length());
    }
};

} // namespace

TEST_F(SubstitutionTest, ReplacesEveryBracedExpressionByItsValues) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a {1+2} b", "a 3 b"},
        {"{1}{2} and {\"x\" & \"y\"}", "12 and xy"},
        {"{(1;2;3)}", "123"},
        {"[{nothing}]", "[]"},
        {"{{x}}", "{x}}"},
        {"{{{1}", "{1"},
        {"{\"a}}\" & \"b\"}", "a}b"},
        {"{\"a}}}\" & \"b\"}", "<failed>"},
        {"ends in {", "ends in {"},
        {"{1/0}", "<failed>"},
        {"x {1", "<failed>"},
        {"{(1}", "<failed>"},
        {"{unknown inspector}", "<failed>"},
        {"{\"MixedCase\"}", "MixedCase"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Substitute(c.text)) << c.text;
}

TEST(ClassifyConditionText, OnlyTrueAndFalseInAnyCaseCount) {
    struct Case {
        const char* text;
        ConditionText expected;
    };
    const Case cases[] = {
        {"true", ConditionText::True},   {" \tTRUE\r\n", ConditionText::True},    {"True", ConditionText::True},
        {"false", ConditionText::False}, {"FaLsE ", ConditionText::False},        {"1", ConditionText::Other},
        {"", ConditionText::Other},      {"true and true", ConditionText::Other}, {"truex", ConditionText::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ClassifyConditionText(Stringy(c.text))) << c.text;
}

TEST_F(SubstitutionTest, EvaluatesUnderTheEngineLock) {
    Event held, release, done;
    std::thread holder([&] {
        ScopedLock lock = AcquireLock(EngineLock());
        held.Set();
        release.Wait(30 * 1000000LL);
    });
    ASSERT_TRUE(held.Wait(10 * 1000000LL));
    std::string result;
    std::thread substitution([&] {
        result = Substitute("{1+1}");
        done.Set();
    });
    EXPECT_FALSE(done.Wait(300 * 1000LL)) << "substitution ran while another thread held the engine lock";
    release.Set();
    EXPECT_TRUE(done.Wait(30 * 1000000LL));
    substitution.join();
    holder.join();
    EXPECT_EQ("2", result);
}

TEST_F(SubstitutionTest, AFailedConditionReportsTheEnginesOwnError) {
    struct Case {
        const char* argument;
        const char* expected;
    };
    const Case cases[] = {
        {"x {1/0}", "Relevance clauses must be surrounded by { and } guards."},
        {"{1/0} x", "Relevance clauses must be surrounded by { and } guards."},
        {"", "Relevance clauses must be surrounded by { and } guards."},
        {"{\"a\" = 1}", nullptr},
        {"{1 = 1}", "Invalid Relevance Clause"},
    };
    for (const Case& c : cases) {
        std::string text = ConditionFailureText(context, Stringy(c.argument), CommandWords());
        EXPECT_FALSE(context.HasFailure());
        if (c.expected)
            EXPECT_EQ(c.expected, text) << c.argument;
        else
            EXPECT_TRUE(text != "Invalid Relevance Clause" && !text.empty() &&
                        text != "Relevance clauses must be surrounded by { and } guards.")
                << c.argument << ": " << text;
    }
}
