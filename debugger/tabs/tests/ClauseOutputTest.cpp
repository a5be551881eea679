#include "debugger/tabs/clause/ClauseOutput.h"

#include "FakeEvaluation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

bool operator==(const ClauseErrorRow& a, const ClauseErrorRow& b) {
    return a.kind == b.kind && a.startChar == b.startChar && a.endChar == b.endChar && a.message == b.message;
}

std::ostream& operator<<(std::ostream& out, const ClauseErrorRow& row) {
    return out << "{" << row.kind << ", " << row.startChar << ", " << row.endChar << ", " << row.message << "}";
}

namespace {

ClauseOutputOptions Shown(bool time, bool types, bool fingerprint) {
    ClauseOutputOptions options;
    options.showTime = time;
    options.showTypes = types;
    options.showFingerprint = fingerprint;
    return options;
}

// The property names of the fake's types: "widget" has some, others fail.
bool ListFakeProperties(EvaluationResult& result) {
    result.values.clear();
    if (result.typeName != "widget") {
        result.error = "no properties";
        result.errorFlag = true;
        return false;
    }
    for (const char* name : {"size", "name", "colour"})
        result.values.push_back(name);
    return true;
}

bool NoProperties(EvaluationResult& result) {
    result.error = "The operator \"properties\" is not defined.";
    result.errorFlag = false;
    return false;
}

struct OutputCase {
    const char* expression;
    ClauseOutputOptions options;
    const char* output;
};

TEST(ClauseOutput, ValuesThenTheErrorOrTheOptionalLines) {
    const OutputCase cases[] = {
        {"1", Shown(false, false, false), "1\n"},
        {"plural", Shown(false, false, false), "1\n2\n"},
        {"error", Shown(true, true, true), "Error: Singular expression refers to nonexistent object."},
        {"half", Shown(true, false, false), "first\nError: Division by zero."},
        {"1", Shown(true, false, false), "1\n\n\nEvaluation time: 0.010 ms"},
        {"1", Shown(false, true, false), "1\n\n\nEvaluates to singular object of type integer"},
        // Time and fingerprint without types: an empty line, the time, a line
        // break and the fingerprint.
        {"1", Shown(true, false, true), "1\n\n\nEvaluation time: 0.010 ms\nFingerprint information: fingerprint of 1"},
        {"plural", Shown(true, true, true),
         "1\n2\n\n\nEvaluation time: 0.010 ms\nEvaluates to plural object of type integer\nFingerprint "
         "information: fingerprint of plural"},
        // The properties of an unrepresentable type, sorted.
        {"widget", Shown(false, false, false),
         "Error: Expression evaluates to an unrepresentable object of type \"widget\". Available properties "
         "are:\n\ncolour\nname\nsize"},
    };
    for (const OutputCase& c : cases) {
        FakeEvaluation fake;
        EvaluationResult result;
        fake(result, c.expression);
        EXPECT_EQ(c.output, FormatClauseOutput(result, c.options, ListFakeProperties)) << c.expression;
    }
}

TEST(ClauseOutput, AFailedPropertyQueryShowsItsErrorOnce) {
    FakeEvaluation fake;
    EvaluationResult result;
    fake(result, "widget");
    result.typeName = "gadget";
    EXPECT_EQ("Error: no properties", FormatClauseOutput(result, Shown(true, false, false), ListFakeProperties));
    // A query that fails without setting the error flag shows its text too.
    fake(result, "widget");
    EXPECT_EQ("Error: The operator \"properties\" is not defined.",
              FormatClauseOutput(result, Shown(false, false, false), NoProperties));
}

TEST(ClauseOutput, AnUnrepresentableResultWithAnErrorNamesItsType) {
    FakeEvaluation fake;
    EvaluationResult result;
    fake(result, "widget");
    result.errorFlag = true;
    result.error = "Too many values.";
    EXPECT_EQ("Error: Expression evaluates to an unrepresentable object of type \"widget\"\nError: Too many values.",
              FormatClauseOutput(result, Shown(true, true, true), ListFakeProperties));
}

struct RowCase {
    std::vector<ClauseError> errors;
    const char* text;
    std::vector<ClauseErrorRow> rows;
};

TEST(ClauseErrorRows, SortedByStartThenEndInCharacters) {
    const RowCase cases[] = {
        {{{0, 4, 6, "b"}, {1, 0, 2, "a"}}, "abcdefgh", {{1, 0, 2, "a"}, {0, 4, 6, "b"}}},
        // The same start: the shorter first, whatever the order found.
        {{{0, 2, 8, "long"}, {0, 2, 3, "short"}}, "abcdefgh", {{0, 2, 3, "short"}, {0, 2, 8, "long"}}},
        // Past the end of the text: up to its end.
        {{{3, 5, 99, "w"}}, "abcdefgh", {{3, 5, 8, "w"}}},
        {{{0, 0, 0, "empty"}}, "", {{0, 0, 0, "empty"}}},
    };
    for (const RowCase& c : cases)
        EXPECT_EQ(c.rows, ClauseErrorRows(c.errors, c.text)) << c.text;
}

TEST(ClauseErrorRows, NamesTheFourKinds) {
    const std::vector<std::string> names = {ClauseErrorTypeName(0), ClauseErrorTypeName(1), ClauseErrorTypeName(2),
                                            ClauseErrorTypeName(3), ClauseErrorTypeName(4)};
    EXPECT_EQ((std::vector<std::string>{"syntax error", "type error", "evaluation error", "warning", ""}), names);
}

} // namespace
