#pragma once
// An evaluation routine that answers a few fixed expressions the way the
// engine would, so that the answer texts of the tabs can be tested without
// an engine. Leading and trailing blanks and line breaks are ignored.
#include "enginehost/EvaluationResult.h"

#include <string>
#include <vector>

struct FakeEvaluation {
    // Every text evaluated, trimmed, in order.
    std::vector<std::string> evaluated;

    bool operator()(EvaluationResult& result, const char* text) {
        std::string expression = text;
        const size_t first = expression.find_first_not_of(" \t\r\n");
        const size_t last = expression.find_last_not_of(" \t\r\n");
        expression = first == std::string::npos ? std::string() : expression.substr(first, last - first + 1);
        evaluated.push_back(expression);
        result.values.clear();
        result.error = "";
        result.errorFlag = false;
        result.hasValues = false;
        result.unrepresentable = false;
        result.typeName = "integer";
        result.pluralityText = "singular";
        result.timeText = "0.010 ms";
        result.fingerprintText = "fingerprint of " + CString(expression.c_str());
        result.elapsed += 10;
        if (expression == "error" || expression.empty()) {
            Fail(result, "Singular expression refers to nonexistent object.");
        } else if (expression == "plural") {
            Values(result, {"1", "2"});
            result.pluralityText = "plural";
        } else if (expression == "widget") {
            result.hasValues = true;
            result.unrepresentable = true;
            result.typeName = "widget";
        } else if (expression == "half") {
            Values(result, {"first"});
            Fail(result, "Division by zero.");
        } else if (expression == "huge") {
            // An answer as long as a tab's whole text may be.
            Values(result, {std::string(2500000, 'x')});
        } else if (expression == "breaks") {
            // Values and an error with line breaks and a NUL, unescaped as
            // with percent-encoding off.
            Values(result, {std::string("a\nQ: 2"),
                            std::string("a\nb\0c\xff"
                                        "d<&>",
                                        10),
                            "x\r\ny"});
            Fail(result, "broken\nE: line");
        } else {
            Values(result, {expression});
        }
        return !result.errorFlag;
    }

private:
    static void Values(EvaluationResult& result, const std::vector<std::string>& values) {
        for (const std::string& value : values)
            result.values.push_back(CString(value));
        result.hasValues = true;
    }
    static void Fail(EvaluationResult& result, const char* error) {
        result.error = error;
        result.errorFlag = true;
    }
};
