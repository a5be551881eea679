#pragma once
// The single-clause tab's text work, without windows: the output text of one
// evaluated clause, and the rows of its syntax errors with their positions in
// characters. Texts are narrow strings in the ANSI code page.
#include "enginehost/EvaluationResult.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ClauseOutputOptions {
    bool showTime = false;
    bool showTypes = false;
    bool showFingerprint = false;
};

// Evaluates the property names of the result's type into the result; true
// without error.
using PropertyLister = std::function<bool(EvaluationResult& result)>;

// The output of an evaluated result: its values one per line (or the
// unrepresentable type, with the type's properties sorted when the result
// has no error and they can be listed), then either its error or the time,
// type and fingerprint lines that the options ask for.
std::string FormatClauseOutput(EvaluationResult& result, const ClauseOutputOptions& options,
                               const PropertyLister& listProperties);

// One syntax error, its range in bytes of the evaluated text.
struct ClauseError {
    std::int32_t kind;
    std::uint32_t startByte;
    std::uint32_t endByte;
    std::string message;
};

// A row of the error list: the error, its range in characters of the text.
struct ClauseErrorRow {
    std::int32_t kind;
    long startChar;
    long endChar;
    std::string message;
};

// The rows in the order of their start byte, then of their end byte; the
// characters are counted once over the text (multi-byte aware). Ranges past
// the text's end end at its last character.
std::vector<ClauseErrorRow> ClauseErrorRows(std::vector<ClauseError> errors, const std::string& text);

// The name of an error kind: "syntax error", "type error", "evaluation
// error", "warning"; empty for any other kind.
const char* ClauseErrorTypeName(std::int32_t kind);
