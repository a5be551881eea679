#include "debugger/tabs/clause/ClauseOutput.h"

#include <mbstring.h>

#include <algorithm>

namespace {
const char unrepresentable[] = "Error: Expression evaluates to an unrepresentable object of type \"";
}

std::string FormatClauseOutput(EvaluationResult& result, const ClauseOutputOptions& options,
                               const PropertyLister& listProperties) {
    std::string output;
    if (result.HasValues()) {
        if (result.IsUnrepresentable()) {
            if (result.HasError()) {
                output += unrepresentable;
                output += result.GetTypeName().GetString();
                output += "\"\n";
            } else {
                const std::string typeName = result.GetTypeName().GetString();
                if (listProperties(result)) {
                    output += unrepresentable + typeName + "\". Available properties are:\n";
                    std::vector<std::string> names;
                    for (const CString& value : result.Values())
                        names.push_back(value.GetString());
                    std::sort(names.begin(), names.end());
                    for (const std::string& name : names)
                        output += "\n" + name;
                } else if (!result.HasError()) {
                    // A failed query with its error flag set has its error
                    // shown below, once.
                    output += "Error: ";
                    output += result.GetError().GetString();
                }
            }
        } else {
            for (const CString& value : result.Values()) {
                output += value.GetString();
                output += "\n";
            }
        }
    }
    if (result.HasError()) {
        output += "Error: ";
        output += result.GetError().GetString();
        return output;
    }
    if (!options.showTime && !options.showTypes && !options.showFingerprint)
        return output;
    output += "\n\n";
    if (options.showTime) {
        output += "Evaluation time: ";
        output += result.GetTimeText().GetString();
        if (options.showTypes || options.showFingerprint)
            output += "\n";
    }
    if (options.showTypes) {
        output += "Evaluates to ";
        output += result.GetPluralityText().GetString();
        output += " object of type ";
        output += result.GetTypeName().GetString();
        if (options.showFingerprint)
            output += "\n";
    }
    if (options.showFingerprint) {
        output += "Fingerprint information: ";
        output += result.GetFingerprintText().GetString();
    }
    return output;
}

std::vector<ClauseErrorRow> ClauseErrorRows(std::vector<ClauseError> errors, const std::string& text) {
    std::stable_sort(errors.begin(), errors.end(), [](const ClauseError& a, const ClauseError& b) {
        return a.startByte < b.startByte || (a.startByte == b.startByte && a.endByte < b.endByte);
    });
    // The character that starts at each byte offset, and past the end the
    // character count.
    std::vector<long> characterAt(text.size() + 1, 0);
    long characters = 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
    for (size_t offset = 0; offset < text.size();) {
        size_t length = _ismbblead(bytes[offset]) && offset + 1 < text.size() ? 2 : 1;
        for (size_t i = 0; i < length; ++i)
            characterAt[offset + i] = characters;
        offset += length;
        ++characters;
    }
    characterAt[text.size()] = characters;
    std::vector<ClauseErrorRow> rows;
    rows.reserve(errors.size());
    for (const ClauseError& error : errors) {
        const size_t start = std::min<size_t>(error.startByte, text.size());
        const size_t end = std::max(start, std::min<size_t>(error.endByte, text.size()));
        rows.push_back({error.kind, characterAt[start], characterAt[end], error.message});
    }
    return rows;
}

const char* ClauseErrorTypeName(std::int32_t kind) {
    static const char* const names[] = {"syntax error", "type error", "evaluation error", "warning"};
    return kind >= 0 && kind < 4 ? names[kind] : "";
}
