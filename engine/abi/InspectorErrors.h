#pragma once
// Every exception class that crosses the engine's boundary, in either
// direction. All are defined inline, with external linkage, so that the engine,
// its inspector libraries and the host agree on them exactly and can catch
// each other's throws by class.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"
#include "foundation/ParsingFailure.h"

#include <cstdint>
#include <string>

// Lexical errors of a relevance text, thrown by End_Text_Of_Inspector_Expression.
class UnfinishedStringConstant : public DebuggableException {};
class StringConstantTooLong : public DebuggableException {};
class StringEncodingError : public DebuggableException {};
class IntegerConstantTooLarge : public DebuggableException {};
class UnexpectedCharacter : public DebuggableException {};
class InvalidOperator : public DebuggableException {};
class UnfinishedCommentError : public DebuggableException {};
class WordTooLong : public DebuggableException {};
class PhraseTooLong : public DebuggableException {};

// Type errors, found when the text ends (and by the type-registry functions).
// The operator text names what is not defined: an operator ("+", "!=", "as
// integer"), a property's phrase, or the target of a coercion ("string").
class OperationNotDefined : public DebuggableException {
public:
    explicit OperationNotDefined(ConstData operatorText) : text(operatorText.begin, operatorText.Size()) {}
    ConstData OperatorText() const { return ConstData(text.data(), text.size()); }

private:
    std::string text;
};
class IncompatibleTypes : public DebuggableException {};
class BooleanExpressionRequired : public DebuggableException {};
class SingularExpressionRequired : public DebuggableException {};
class ItUsedWithoutWhose : public DebuggableException {};
class TupleIndexNotAnIntegerLiteral : public DebuggableException {};
class TupleIndexOutOfRange : public DebuggableException {
public:
    explicit TupleIndexOutOfRange(int64_t index) : index(index) {}
    int64_t Index() const { return index; }

private:
    int64_t index;
};
// A property named in the blacklist (Set_Inspector_Blacklist) was used.
class InspectorBlacklisted : public DebuggableException {
public:
    explicit InspectorBlacklisted(ConstData inspectorName) : name(inspectorName.begin, inspectorName.Size()) {}
    // NUL-terminated.
    const char* Name() const { return name.c_str(); }

private:
    std::string name;
};

// Coercion: the coercion produced another type than the one required.
class ConversionHasWrongType : public DebuggableException {
public:
    explicit ConversionHasWrongType(ConstData typeText) : text(typeText.begin, typeText.Size()) {}
    ConstData TypeText() const { return ConstData(text.data(), text.size()); }

private:
    std::string text;
};

// Evaluation errors, thrown while values are fetched.
class ArgumentDoesNotExist : public DebuggableException {};
class ArgumentNotUnique : public DebuggableException {};
class ValueNotConverted : public DebuggableException {};
class CannotEvaluateNow : public DebuggableException {};
class NoSuchObject : public DebuggableException {};
// Integer division or remainder by zero.
class DivisionByZeroError : public DebuggableException {};
// A host call-back that the context does not offer (its table entry is null,
// or the facet is missing).
class NoInspectorContext : public DebuggableException {};
// Abandons an evaluation; always propagates to the caller of the engine.
class InspectorInterruption : public DebuggableException, public NonDumpableException {};
class UserDefinedInspectionError : public DebuggableException {
public:
    explicit UserDefinedInspectionError(ConstData message) : text(message.begin, message.Size()) {}
    uint32_t Length() const { return static_cast<uint32_t>(text.size()); }
    const char* Text() const { return text.data(); }

private:
    std::string text;
};
// Base of the errors an inspector (or a host call-back) defines for itself.
// Virtual operations in order: destructor, what(), Message.
class InspectorDefinedError : public DebuggableException {
public:
    // The message shown for the error, unchanged.
    virtual ConstData Message() const { return ConstData(); }
};
