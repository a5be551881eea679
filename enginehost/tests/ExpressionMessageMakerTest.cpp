#include "enginehost/ExpressionMessageMaker.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

enum class Stage { Parse, Evaluation, Coercion };

std::string Dispatch(ExpressionMessageMaker& maker, Stage stage, const std::function<void()>& thrower) {
    try {
        thrower();
    } catch (...) {
        switch (stage) {
        case Stage::Parse:
            maker.HandleParseException();
            break;
        case Stage::Evaluation:
            maker.HandleEvaluationException();
            break;
        case Stage::Coercion:
            maker.HandleCoercionException();
            break;
        }
    }
    ConstData message = maker.Message();
    return std::string(message.begin, message.end);
}

class FixedInspectorError : public InspectorDefinedError {
public:
    explicit FixedInspectorError(const char* text) : text(text) {}
    ConstData Message() const override { return ConstData(text); }

private:
    const char* text;
};

struct MessageCase {
    const char* name;
    Stage stage;
    std::function<void()> thrower;
    const char* expected;
};

class MessageCases : public testing::TestWithParam<MessageCase> {};

TEST_P(MessageCases, WritesTheTextOfTheClass) {
    ExpressionMessageMaker maker;
    EXPECT_EQ(GetParam().expected, Dispatch(maker, GetParam().stage, GetParam().thrower));
}

#define THROWS(expression) [] { throw expression; }

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageCases,
    testing::Values(
        MessageCase{"Blacklisted", Stage::Parse, THROWS(InspectorBlacklisted(ConstData("x"))),
                    "The inspector 'x' is blacklisted."},
        MessageCase{"Comment", Stage::Parse, THROWS(UnfinishedCommentError()), "A comment was not terminated."},
        MessageCase{"TupleLiteral", Stage::Parse, THROWS(TupleIndexNotAnIntegerLiteral()),
                    "This expression contained a tuple index which was not an integer literal."},
        MessageCase{"TupleRange", Stage::Parse, THROWS(TupleIndexOutOfRange(-1)),
                    "The tuple index -1 is out of range."},
        MessageCase{"Character", Stage::Parse, THROWS(UnexpectedCharacter()),
                    "This expression contained a character which is not allowed."},
        MessageCase{"Operator", Stage::Parse, THROWS(InvalidOperator()), "This expression has strange punctuation."},
        MessageCase{"Integer", Stage::Parse, THROWS(IntegerConstantTooLarge()), "An integer constant was too large."},
        MessageCase{"Encoding", Stage::Parse, THROWS(StringEncodingError()),
                    "A string constant had an improper %-sequence."},
        MessageCase{"UnfinishedString", Stage::Parse, THROWS(UnfinishedStringConstant()),
                    "A string constant had no ending quotation mark."},
        MessageCase{"LongString", Stage::Parse, THROWS(StringConstantTooLong()),
                    "This expression has a very long string."},
        MessageCase{"Phrase", Stage::Parse, THROWS(PhraseTooLong()), "This expression has a very long phrase."},
        MessageCase{"Word", Stage::Parse, THROWS(WordTooLong()), "This expression has a very long word."},
        MessageCase{"Parsing", Stage::Parse, THROWS(ParsingFailure()), "This expression could not be parsed."},
        MessageCase{"NotDefinedParse", Stage::Parse, THROWS(OperationNotDefined(ConstData("+"))),
                    "The operator \"+\" is not defined."},
        MessageCase{"It", Stage::Parse, THROWS(ItUsedWithoutWhose()), "\"It\" used outside of \"whose\" clause."},
        MessageCase{"Incompatible", Stage::Parse, THROWS(IncompatibleTypes()), "Incompatible types."},
        MessageCase{"Boolean", Stage::Parse, THROWS(BooleanExpressionRequired()), "A boolean expression is required."},
        MessageCase{"Singular", Stage::Parse, THROWS(SingularExpressionRequired()),
                    "A singular expression is required."},
        MessageCase{"MemoryParse", Stage::Parse, THROWS(std::bad_alloc()), "There's not enough memory."},
        MessageCase{"StandardParse", Stage::Parse, THROWS(std::runtime_error("x")),
                    "The expression could not be understood for an unknown reason."},
        MessageCase{"DebuggableParse", Stage::Parse, THROWS(ArgumentNotUnique()),
                    "The expression could not be understood: class ArgumentNotUnique"},
        MessageCase{"NonClassParse", Stage::Parse, THROWS(42),
                    "The expression could not be understood for an unknown reason."},
        MessageCase{"CannotEvaluate", Stage::Evaluation, THROWS(CannotEvaluateNow()),
                    "Cannot evaluate expression now or in this context."},
        MessageCase{"InspectorDefined", Stage::Evaluation, THROWS(FixedInspectorError("own words")), "own words"},
        MessageCase{"InspectorDefinedEmpty", Stage::Evaluation, THROWS(FixedInspectorError("")), ""},
        MessageCase{"UserDefined", Stage::Evaluation, THROWS(UserDefinedInspectionError(ConstData("why"))),
                    "User-defined error: why"},
        MessageCase{"NoContext", Stage::Evaluation, THROWS(NoInspectorContext()), "No inspector context."},
        MessageCase{"NotConverted", Stage::Evaluation, THROWS(ValueNotConverted()),
                    "Could not convert value to required type."},
        MessageCase{"NotUnique", Stage::Evaluation, THROWS(ArgumentNotUnique()),
                    "Singular expression refers to non-unique object."},
        MessageCase{"NotExisting", Stage::Evaluation, THROWS(ArgumentDoesNotExist()),
                    "Singular expression refers to nonexistent object."},
        MessageCase{"Interrupted", Stage::Evaluation, THROWS(InspectorInterruption()), "Inspector interrupted."},
        MessageCase{"NotDefinedEvaluation", Stage::Evaluation, THROWS(OperationNotDefined(ConstData("mod"))),
                    "The operator \"mod\" is not defined."},
        MessageCase{"NoSuchObject", Stage::Evaluation, THROWS(NoSuchObject()),
                    "The expression could not be evaluated: class NoSuchObject"},
        // Evaluation falls back on the parse classes.
        MessageCase{"ParseClassInEvaluation", Stage::Evaluation, THROWS(ParsingFailure()),
                    "This expression could not be parsed."},
        MessageCase{"DebuggableEvaluation", Stage::Evaluation, THROWS(DivisionByZeroError()),
                    "The expression could not be evaluated: class DivisionByZeroError"},
        MessageCase{"StandardEvaluation", Stage::Evaluation, THROWS(std::runtime_error("x")),
                    "The expression could not be evaluated for an unknown reason."},
        MessageCase{"NonClassEvaluation", Stage::Evaluation, THROWS(42),
                    "The expression could not be evaluated for an unknown reason."},
        MessageCase{"MemoryCoercion", Stage::Coercion, THROWS(std::bad_alloc()), "There's not enough memory."},
        MessageCase{"WrongType", Stage::Coercion, THROWS(ConversionHasWrongType(ConstData("integer"))),
                    "The conversion \"as integer\" does not produce the required type."},
        MessageCase{"NotDefinedCoercion", Stage::Coercion, THROWS(OperationNotDefined(ConstData("string"))),
                    "The operator \"string\" is not defined."},
        MessageCase{"DebuggableCoercion", Stage::Coercion, THROWS(ParsingFailure()),
                    "The expression could not be converted: class ParsingFailure"},
        MessageCase{"StandardCoercion", Stage::Coercion, THROWS(std::runtime_error("x")),
                    "The expression could not be converted for an unknown reason."},
        MessageCase{"NonClassCoercion", Stage::Coercion, THROWS(42),
                    "The expression could not be converted for an unknown reason."}),
    [](const testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST(ExpressionMessageMaker, LongOperatorIsCutAtTheBufferSize) {
    std::string operatorText(300, 'o');
    ExpressionMessageMaker maker;
    std::string message = Dispatch(
        maker, Stage::Parse, [&] { throw OperationNotDefined(ConstData(operatorText.data(), operatorText.size())); });
    ASSERT_EQ(256u, message.size());
    EXPECT_EQ("The operator \"" + std::string(242, 'o'), message);
}

TEST(ExpressionMessageMaker, SecondDispatchReplacesTheFirst) {
    ExpressionMessageMaker maker;
    Dispatch(maker, Stage::Parse, THROWS(ParsingFailure()));
    EXPECT_EQ("Incompatible types.", Dispatch(maker, Stage::Evaluation, THROWS(IncompatibleTypes())));
}

TEST(ExpressionMessageMaker, StartsEmpty) {
    ExpressionMessageMaker maker;
    EXPECT_EQ(0u, maker.Message().Size());
}

} // namespace
