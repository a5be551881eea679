#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {
enum Stage { AtParse, AtCoercion, AtEvaluation };

// The class name of what the stage throws, "" when nothing is thrown.
std::string Thrown(const std::string& text, Stage stage) {
    TestExpression expression(nullptr);
    try {
        expression.Parse(text);
        if (stage == AtParse)
            return "";
        expression.Coerce();
        if (stage == AtCoercion)
            return "";
        expression.Values();
        return "";
    } catch (const InspectorInterruption&) {
        return "InspectorInterruption";
    } catch (const DebuggableException& e) {
        std::string name = e.what();
        return name.substr(name.rfind(' ') + 1);
    } catch (const std::bad_alloc&) {
        return "std::bad_alloc";
    } catch (const std::exception&) {
        return "std::exception";
    } catch (...) {
        return "non-class";
    }
}

struct ErrorCase {
    const char* text;
    Stage stage;
    const char* thrown;
};

const std::string longString = "\"" + std::string(600, 'a') + "\"";
const std::string longWord = std::string(80, 'x');
const std::string longPhrase = [] {
    std::string phrase;
    for (int i = 0; i < 60; ++i)
        phrase += "word ";
    return phrase;
}();

const ErrorCase errorCases[] = {
    // Lexical errors.
    {"\"abc", AtParse, "UnfinishedStringConstant"},
    {longString.c_str(), AtParse, "StringConstantTooLong"},
    {"\"a%zz\"", AtParse, "StringEncodingError"},
    {"99999999999999999999999", AtParse, "IntegerConstantTooLarge"},
    {"9223372036854775808", AtParse, "IntegerConstantTooLarge"},
    {"1 # 2", AtParse, "UnexpectedCharacter"},
    {"1 =! 2", AtParse, "InvalidOperator"},
    {"1 /* open", AtParse, "UnfinishedCommentError"},
    {longWord.c_str(), AtParse, "WordTooLong"},
    {longPhrase.c_str(), AtParse, "PhraseTooLong"},
    // Syntax.
    {"1 +", AtParse, "ParsingFailure"},
    {"(1", AtParse, "ParsingFailure"},
    {"if true then 1", AtParse, "ParsingFailure"},
    {"", AtParse, "ParsingFailure"},
    {"1 2", AtParse, "ParsingFailure"},
    // Types.
    {"1 + \"a\"", AtParse, "OperationNotDefined"},
    {"no such inspector", AtParse, "OperationNotDefined"},
    {"1 as file", AtParse, "OperationNotDefined"},
    {"-\"a\"", AtParse, "OperationNotDefined"},
    {"1; \"a\"", AtParse, "IncompatibleTypes"},
    {"if true then 1 else \"a\"", AtParse, "IncompatibleTypes"},
    {"1 and true", AtParse, "BooleanExpressionRequired"},
    {"(1; 2) whose (it)", AtParse, "BooleanExpressionRequired"},
    {"if 1 then 2 else 3", AtParse, "BooleanExpressionRequired"},
    {"(1; 2) = 1", AtParse, "SingularExpressionRequired"},
    {"not (true; false)", AtParse, "SingularExpressionRequired"},
    {"it", AtParse, "ItUsedWithoutWhose"},
    {"it + 1", AtParse, "ItUsedWithoutWhose"},
    {"item (1 + 1) of (1, 2)", AtParse, "TupleIndexNotAnIntegerLiteral"},
    {"item 2 of (1, 2)", AtParse, "TupleIndexOutOfRange"},
    {"item 0 of 1", AtParse, "TupleIndexOutOfRange"},
    {"item 3 of (1, 2, 3)", AtParse, "TupleIndexOutOfRange"},
    // Coercion.
    {"wrongly coerced value", AtCoercion, "ConversionHasWrongType"},
    {"unrepresentable value", AtCoercion, "OperationNotDefined"},
    {"label of unrepresentable value", AtEvaluation, ""},
    {"type \"integer\", file \"c:\\\"", AtParse, ""},
    {"folder \"c:\\\"", AtCoercion, ""},
    // Evaluation.
    {"1 / 0", AtEvaluation, "DivisionByZeroError"},
    {"5 mod 0", AtEvaluation, "DivisionByZeroError"},
    {"(1; 2) whose (it > 5) as string", AtEvaluation, ""},
    {"type \"no such type\"", AtEvaluation, "ArgumentDoesNotExist"},
    {"true whose (false)", AtEvaluation, "ArgumentDoesNotExist"},
    {"property whose (singular name of it is \"name\")", AtEvaluation, "ArgumentNotUnique"},
    {"(1; 1) whose (it = 1)", AtEvaluation, ""},
    {"parent of type \"integer\"", AtEvaluation, "ArgumentDoesNotExist"},
    {"file \"z:\\no\\such\\file\"", AtEvaluation, "ArgumentDoesNotExist"},
    {"((1; 2) whose (it > 0)) + 1", AtParse, "SingularExpressionRequired"},
    {"((1; 2) whose (it > 1)) + 1", AtParse, "SingularExpressionRequired"},
    {"\"x\" as integer", AtEvaluation, "ValueNotConverted"},
    {"client folder", AtEvaluation, "NoInspectorContext"},
    {"throw \"CannotEvaluateNow\"", AtEvaluation, "CannotEvaluateNow"},
    {"throw \"TestInspectorDefinedError\"", AtEvaluation, "TestInspectorDefinedError"},
    {"throw \"UserDefinedInspectionError\"", AtEvaluation, "UserDefinedInspectionError"},
    {"throw \"NoInspectorContext\"", AtEvaluation, "NoInspectorContext"},
    {"throw \"ValueNotConverted\"", AtEvaluation, "ValueNotConverted"},
    {"throw \"ArgumentNotUnique\"", AtEvaluation, "ArgumentNotUnique"},
    {"throw \"InspectorInterruption\"", AtEvaluation, "InspectorInterruption"},
    {"throw \"NoSuchObject\"", AtEvaluation, "NoSuchObject"},
    {"throw \"std::exception\"", AtEvaluation, "std::exception"},
    {"throw \"std::bad_alloc\"", AtEvaluation, "std::bad_alloc"},
    {"throw \"int\"", AtEvaluation, "non-class"},
    // Interruption and memory are never absorbed by a filter or "|".
    {"(1; 2) whose (throw \"InspectorInterruption\" = \"\")", AtEvaluation, "InspectorInterruption"},
    {"throw \"InspectorInterruption\" | \"x\"", AtEvaluation, "InspectorInterruption"},
    {"throw \"std::bad_alloc\" | \"x\"", AtEvaluation, "std::bad_alloc"},
    {"throw \"NoSuchObject\" | \"x\"", AtEvaluation, ""},
};

class EngineErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(EngineErrorTest, ThrowsItsClassAtItsStage) {
    const ErrorCase& c = GetParam();
    if (c.stage != AtParse) {
        EXPECT_EQ("", Thrown(c.text, Stage(c.stage - 1))) << c.text;
    }
    EXPECT_EQ(c.thrown, Thrown(c.text, c.stage)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Stages, EngineErrorTest, ::testing::ValuesIn(errorCases));

TEST(EngineErrorDetailTest, ExceptionsCarryWhatTheHostReads) {
    TestExpression expression(nullptr);
    try {
        expression.Parse("1 + \"a\"");
        FAIL();
    } catch (const OperationNotDefined& e) {
        EXPECT_EQ("+", ToStdString(e.OperatorText()));
    }
    try {
        expression.Parse("1 != \"a\"");
        FAIL();
    } catch (const OperationNotDefined& e) {
        EXPECT_EQ("!=", ToStdString(e.OperatorText()));
    }
    try {
        expression.Parse("item 5 of (1, 2)");
        FAIL();
    } catch (const TupleIndexOutOfRange& e) {
        EXPECT_EQ(5, e.Index());
    }
    try {
        expression.Parse("wrongly coerced value");
        expression.Coerce();
        FAIL();
    } catch (const ConversionHasWrongType& e) {
        EXPECT_EQ("integer", ToStdString(e.TypeText()));
    }
    try {
        expression.Parse("throw \"TestInspectorDefinedError\"");
        expression.Coerce();
        expression.Values();
        FAIL();
    } catch (const InspectorDefinedError& e) {
        EXPECT_EQ("argument", ToStdString(e.Message()));
    }
    try {
        expression.Parse("throw \"UserDefinedInspectionError\"");
        expression.Coerce();
        expression.Values();
        FAIL();
    } catch (const UserDefinedInspectionError& e) {
        EXPECT_EQ("argument", std::string(e.Text(), e.Length()));
    }
}

TEST(EngineErrorDetailTest, BlacklistedInspectorsAreRefusedAtTheEnd) {
    const char names[] = "now\0length";
    Engine().Set_Inspector_Blacklist(names, sizeof names - 1);
    EXPECT_EQ("InspectorBlacklisted", Thrown("now", AtParse));
    EXPECT_EQ("InspectorBlacklisted", Thrown("length of \"a\"", AtParse));
    try {
        TestExpression expression(nullptr);
        expression.Parse("now");
    } catch (const InspectorBlacklisted& e) {
        EXPECT_STREQ("now", e.Name());
    }
    Engine().Set_Inspector_Blacklist(nullptr, 0);
    EXPECT_EQ("", Thrown("now", AtEvaluation));
}

TEST(EngineErrorDetailTest, DeepChainsAreRefusedNotOverflowed) {
    std::string chain = "1";
    for (int i = 0; i < 100000; ++i)
        chain += " + 1";
    EXPECT_EQ("ParsingFailure", Thrown(chain, AtParse));
    std::string shallow = "1";
    for (int i = 0; i < 300; ++i)
        shallow += " + 1";
    EXPECT_EQ("301", Evaluate(shallow));
}
} // namespace
