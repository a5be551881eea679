// Filling templates in one pass: values are never searched for placeholders.
#include "breakdown/tree/BreakdownTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct TemplateCase {
    const char* templateText;
    const char* clause;
    const char* expected;
};

const TemplateCase templateCases[] = {
    {"($clause) $ofContext", "x", "(x) "},
    // A user's string constant that names the placeholders stays as written.
    {"($clause) then ($clause) $ofContext", "\"$clause $ofContext\"",
     "(\"$clause $ofContext\") then (\"$clause $ofContext\") of C"},
    {"$$clause$", "1", "$1$"},
    {"no placeholder", "x", "no placeholder"},
};

TEST(FillTemplate, ReplacesEachPlaceholderOnceAndCopiesValuesVerbatim) {
    for (const TemplateCase& c : templateCases) {
        std::string ofContext = std::string(c.templateText).find("then") != std::string::npos ? "of C" : "";
        StringPL filled = FillTemplate(
            c.templateText, {{"$clause", ConstData(c.clause)}, {"$ofContext", ConstData(ofContext.c_str())}});
        EXPECT_STREQ(c.expected, filled.CStr()) << c.templateText;
    }
}

TEST(FillTemplate, PrefersTheLongerOfTwoNamesThatMatchAtOnePosition) {
    StringPL filled = FillTemplate("$token/$tokens", {{"$token", ConstData("t")}, {"$tokens", ConstData("T")}});
    EXPECT_STREQ("t/T", filled.CStr());
}
} // namespace
