// Evaluating nodes in their contexts: the count query, the placing of error
// lines per context, and the evaluation routines against the stand-in engine.
#include "BreakdownTreeTesting.h"

#include "breakdown/tree/BreakdownEvaluation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
std::string LinesText(const std::vector<BreakdownSingleResult>& lines) {
    std::string text;
    for (const BreakdownSingleResult& line : lines)
        text += std::string(line.error ? "!" : "") + line.text.CStr() + "|";
    return text;
}

std::string EntriesText(const std::vector<BreakdownErrorEntry>& entries) {
    std::string text;
    for (const BreakdownErrorEntry& entry : entries)
        text += std::to_string(entry.position) + ":" + entry.text.CStr() + "|";
    return text;
}

BreakdownJobRequest RequestFor(BreakdownObject* node) {
    BreakdownJobRequest request;
    request.singular = node->IsSingular();
    request.clause = std::make_shared<const StringPL>(node->ClauseText());
    request.contextualClause = std::make_shared<const StringPL>(node->ContextualClauseText());
    if (BreakdownObject* context = node->Context()) {
        request.contextClause = std::make_shared<const StringPL>(context->ContextualClauseText());
        request.contextResults = context->Results();
    }
    return request;
}

std::shared_ptr<BreakdownResults> ContextWithLines(std::vector<std::uint32_t> counts,
                                                   std::vector<BreakdownSingleResult> lines) {
    auto results = std::make_shared<BreakdownResults>();
    results->SetResults(counts, lines);
    return results;
}

struct ClassifyCase {
    const char* name;
    bool singular;
    std::vector<std::uint32_t> counts;
    bool withContextErrors;
    std::vector<std::uint32_t> lineCounts;
    const char* entries;
};

TEST(ClassifyContexts, GivesEachContextItsLinesAndPlacesItsErrors) {
    const std::uint32_t failed = 0xFFFFFFFFu;
    const ClassifyCase cases[] = {
        {"singular", true, {1, 0, 2, failed}, false, {1, 1, 1, 1}, "1:does not exist|2:not unique|3:eval error|"},
        // Entries stand at the line where their context's lines begin.
        {"plural", false, {2, failed, 0, 3}, false, {2, 1, 0, 3}, "2:eval error|"},
        // The context node's second line is an error, and it has a fourth
        // context that produced no count.
        {"context errors", false, {2, 1}, true, {2, 1, 1, 1}, "2:no such object|4:input error|"},
    };
    for (const ClassifyCase& c : cases) {
        BreakdownJobRequest request;
        request.singular = c.singular;
        if (c.withContextErrors) {
            request.contextResults = ContextWithLines(
                {1, 1, 1, 1}, {BreakdownSingleResult{0, 0, "a"}, BreakdownSingleResult{1, 0, "no such object"},
                               BreakdownSingleResult{0, 0, "b"}, BreakdownSingleResult{1, 0, "late"}});
        }
        std::vector<std::uint32_t> lineCounts;
        std::vector<BreakdownErrorEntry> entries;
        ClassifyContexts(request, c.counts, lineCounts, entries);
        EXPECT_EQ(c.lineCounts, lineCounts) << c.name;
        EXPECT_EQ(c.entries, EntriesText(entries)) << c.name;
    }
}

TEST(CountQueryText, WrapsTheClauseForEachValueOfTheContext) {
    BreakdownJobRequest request;
    request.clause = std::make_shared<const StringPL>("x");
    EXPECT_STREQ("(if exists true whose (exists number of (x)) then number of (x) else -1) ",
                 CountQueryText(request).CStr());
    request.clause = std::make_shared<const StringPL>("\"$ofContext\"");
    request.contextClause = std::make_shared<const StringPL>("(c)");
    EXPECT_STREQ("(if exists it whose (exists number of (\"$ofContext\")) then number of (\"$ofContext\") else -1) "
                 "of (c)",
                 CountQueryText(request).CStr());
}

using BreakdownEvaluationRoutines = BreakdownEvaluationTest;

TEST_F(BreakdownEvaluationRoutines, EvaluateToStringGivesTheFirstValueOrNothing) {
    StringPL out("old");
    EvaluateToString("name of type \"integer\"", out);
    EXPECT_STREQ("integer", out.CStr());
    EvaluateToString("nothing", out);
    EXPECT_STREQ("", out.CStr());
    EXPECT_ANY_THROW(EvaluateToString("1 +", out));
}

TEST_F(BreakdownEvaluationRoutines, EvaluateIntegersKeepsMinusOneAsItsBitPattern) {
    std::vector<std::uint32_t> values;
    EvaluateIntegers("(3; -1)", values);
    EXPECT_EQ((std::vector<std::uint32_t>{3, 4294967295u}), values);
}

TEST_F(BreakdownEvaluationRoutines, EvaluateLinesPlacesErrorEntriesAmongTheValues) {
    struct LinesCase {
        const char* text;
        std::vector<BreakdownErrorEntry> entries;
        const char* lines;
    } cases[] = {
        {"(1; 2)", {{0, "x"}, {3, "y"}, {9, "z"}}, "!x|1|2|!y|!z|"},
        {"unrepresentable value", {}, "undisplayable result|"},
        {"nothing", {{0, "does not exist"}}, "!does not exist|"},
    };
    for (const LinesCase& c : cases) {
        std::vector<BreakdownSingleResult> lines;
        EvaluateLines(c.text, lines, c.entries);
        EXPECT_EQ(c.lines, LinesText(lines)) << c.text;
    }
}

// A failure while values are read ends the lines with its message; the
// entries after it are not placed.
TEST_F(BreakdownEvaluationRoutines, EvaluateLinesEndsWithTheMessageOfAFailingValue) {
    std::vector<BreakdownSingleResult> lines;
    EvaluateLines("(1; 1 / 0; 3)", lines, {{5, "later"}});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(1u, lines.back().error);
    EXPECT_NE("later", std::string(lines.back().text.CStr()));
    EXPECT_FALSE(lines.back().text.IsEmpty());
    EXPECT_EQ(std::string::npos, LinesText(lines).find("3|"));
}

TEST_F(BreakdownEvaluationRoutines, EvaluatesANodeOncePerValueOfItsContext) {
    ParsedExpression parsed("(it * 2) of (1; 2)");
    BreakdownObject* context = parsed.Find("1; 2");
    BreakdownObject* node = parsed.Find("it * 2");
    ASSERT_NE(nullptr, context);
    ASSERT_NE(nullptr, node);
    ASSERT_EQ(context, node->Context());

    std::vector<BreakdownSingleResult> lines;
    std::vector<std::uint32_t> counts;
    EvaluateRequest(RequestFor(context), lines, counts);
    EXPECT_EQ("1|2|", LinesText(lines));
    EXPECT_EQ(std::vector<std::uint32_t>{2}, counts);
    context->Results()->SetResults(counts, lines);

    EvaluateRequest(RequestFor(node), lines, counts);
    EXPECT_EQ("2|4|", LinesText(lines));
    EXPECT_EQ((std::vector<std::uint32_t>{1, 1}), counts);
}

// A context whose own line is an error passes its text on to the nodes
// evaluated in it.
TEST_F(BreakdownEvaluationRoutines, AContextsErrorLinePassesToItsDependents) {
    ParsedExpression parsed("(10 / it) of (0; 5)");
    BreakdownObject* context = parsed.Find("0; 5");
    BreakdownObject* node = parsed.Find("10 / it");
    ASSERT_NE(nullptr, node);
    context->Results()->SetResults(*std::make_unique<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{1, 1, 1}),
                                   *std::make_unique<std::vector<BreakdownSingleResult>>(
                                       std::vector<BreakdownSingleResult>{BreakdownSingleResult{0, 0, "0"},
                                                                          BreakdownSingleResult{1, 0, "input broke"},
                                                                          BreakdownSingleResult{0, 0, "5"}}));
    std::vector<BreakdownSingleResult> lines;
    std::vector<std::uint32_t> counts;
    EvaluateRequest(RequestFor(node), lines, counts);
    EXPECT_EQ("!eval error|!input broke|2|", LinesText(lines));
    EXPECT_EQ((std::vector<std::uint32_t>{1, 1, 1}), counts);
}

// A singular property filtered by a whose is evaluated by its plural name,
// found from the lower-cased phrase without articles or extra white space.
TEST_F(BreakdownEvaluationRoutines, APluralisedPropertyUsesItsPluralName) {
    struct PluralCase {
        const char* text;
        const char* propertyText;
        const char* clause;
    } cases[] = {
        {"(The  File \"x\" of folder \"c:\\\") whose (true)", "File \"x\" of folder \"c:\\\"",
         "files \"x\" of folder \"c:\\\""},
        {"((The Singular\r\n  the Name of it) whose (true)) of properties", "Singular\r\n  the Name of it",
         "singular names of it"},
    };
    for (const PluralCase& c : cases) {
        ParsedExpression parsed(c.text);
        EXPECT_EQ("", parsed.Messages()) << c.text;
        BreakdownObject* found = parsed.Find(c.propertyText);
        auto* property = dynamic_cast<BreakdownProperty*>(found);
        ASSERT_NE(nullptr, property) << c.text;
        ASSERT_TRUE(property->UsesPluralName()) << c.text;
        EXPECT_STREQ(c.clause, property->ClauseText().CStr());
        EXPECT_FALSE(property->HasEvaluationError()) << c.text;
    }
}

TEST_F(BreakdownEvaluationRoutines, APropertyWithoutPluralNameKeepsItsClauseAndRecordsWhy) {
    ParsedExpression parsed("delay 0 whose (true)");
    EXPECT_EQ("", parsed.Messages());
    auto* property = dynamic_cast<BreakdownProperty*>(static_cast<BreakdownWhose*>(parsed.Root())->Operand());
    ASSERT_NE(nullptr, property);
    ASSERT_TRUE(property->UsesPluralName());
    EXPECT_STREQ("delay 0", property->ClauseText().CStr());
    EXPECT_TRUE(property->HasEvaluationError());
    BreakdownErrorList errors;
    property->CollectEvaluationErrors(errors);
    EXPECT_EQ("no plural name of the property 'delay' was found\n", MessagesOf(errors));
}
} // namespace
