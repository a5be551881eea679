#pragma once
// ExpressionMessageMaker: the one-line English text for the exception that an
// engine call has just thrown, for answer files, the debugger's tabs and
// compliance responses.
//
// Used inside a catch handler: a dispatch operation throws the current
// exception again, catches it by class and writes that class's text. The
// handler interfaces cross no boundary but keep the order of their virtual
// operations fixed.
#include "engine/abi/InspectorErrors.h"
#include "foundation/ConstData.h"

#include <new>

class CoercionExceptionHandler {
public:
    virtual ~CoercionExceptionHandler() {}
    virtual void Reset() {}
    // Call only while an exception is being handled; never throws.
    virtual void HandleCoercionException();
    virtual void WriteOperationNotDefined(const OperationNotDefined& error) = 0;
    virtual void WriteConversionHasWrongType(const ConversionHasWrongType& error) = 0;
    virtual void WriteOutOfMemory() = 0;
    virtual void WriteCoercionFallback() = 0;
    virtual void WriteCoercionStandardException() { WriteCoercionFallback(); }
};

class ParsingExceptionHandler {
public:
    virtual ~ParsingExceptionHandler() {}
    virtual void Reset() {}
    // Call only while an exception is being handled; never throws.
    virtual void HandleParseException();
    virtual void WriteInspectorBlacklisted(const InspectorBlacklisted& error) = 0;
    virtual void WriteUnfinishedCommentError() = 0;
    virtual void WriteTupleIndexNotAnIntegerLiteral() = 0;
    virtual void WriteTupleIndexOutOfRange(const TupleIndexOutOfRange& error) = 0;
    virtual void WriteUnexpectedCharacter() = 0;
    virtual void WriteInvalidOperator() = 0;
    virtual void WriteIntegerConstantTooLarge() = 0;
    virtual void WriteStringEncodingError() = 0;
    virtual void WriteUnfinishedStringConstant() = 0;
    virtual void WriteStringConstantTooLong() = 0;
    virtual void WritePhraseTooLong() = 0;
    virtual void WriteWordTooLong() = 0;
    virtual void WriteParsingFailure() = 0;
    virtual void WriteOperationNotDefined(const OperationNotDefined& error) = 0;
    virtual void WriteItUsedWithoutWhose() = 0;
    virtual void WriteIncompatibleTypes() = 0;
    virtual void WriteBooleanExpressionRequired() = 0;
    virtual void WriteSingularExpressionRequired() = 0;
    virtual void WriteOutOfMemory() = 0;
    virtual void WriteParseFallback() = 0;
    virtual void WriteParseStandardException() { WriteParseFallback(); }

protected:
    // Rethrows the current exception and writes the text of a parse class;
    // false when it is none of them (then nothing is written).
    bool WriteParseClass();
};

class EvaluationExceptionHandler : public ParsingExceptionHandler {
public:
    // Call only while an exception is being handled; never throws.
    virtual void HandleEvaluationException();
    virtual void WriteCannotEvaluateNow() = 0;
    virtual void WriteInspectorDefinedError(const InspectorDefinedError& error) = 0;
    virtual void WriteUserDefinedInspectionError(const UserDefinedInspectionError& error) = 0;
    virtual void WriteNoInspectorContext() = 0;
    virtual void WriteValueNotConverted() = 0;
    virtual void WriteArgumentNotUnique() = 0;
    virtual void WriteArgumentDoesNotExist() = 0;
    virtual void WriteInspectorInterruption() = 0;
    virtual void WriteEvaluationFallback() = 0;
    virtual void WriteEvaluationStandardException() { WriteEvaluationFallback(); }
};

class ExpressionMessageMaker : public CoercionExceptionHandler, public EvaluationExceptionHandler {
public:
    static constexpr size_t capacity = 256;

    ExpressionMessageMaker() = default;
    ExpressionMessageMaker(const ExpressionMessageMaker&) = delete;
    ExpressionMessageMaker& operator=(const ExpressionMessageMaker&) = delete;

    // The message: from the buffer's start to the write position; no
    // terminator.
    ConstData Message() const { return ConstData(buffer, writePosition); }

    void Reset() override { writePosition = buffer; }

    void WriteOperationNotDefined(const OperationNotDefined& error) override;
    void WriteConversionHasWrongType(const ConversionHasWrongType& error) override;
    void WriteOutOfMemory() override;
    void WriteCoercionFallback() override;

    void WriteInspectorBlacklisted(const InspectorBlacklisted& error) override;
    void WriteUnfinishedCommentError() override;
    void WriteTupleIndexNotAnIntegerLiteral() override;
    void WriteTupleIndexOutOfRange(const TupleIndexOutOfRange& error) override;
    void WriteUnexpectedCharacter() override;
    void WriteInvalidOperator() override;
    void WriteIntegerConstantTooLarge() override;
    void WriteStringEncodingError() override;
    void WriteUnfinishedStringConstant() override;
    void WriteStringConstantTooLong() override;
    void WritePhraseTooLong() override;
    void WriteWordTooLong() override;
    void WriteParsingFailure() override;
    void WriteItUsedWithoutWhose() override;
    void WriteIncompatibleTypes() override;
    void WriteBooleanExpressionRequired() override;
    void WriteSingularExpressionRequired() override;
    void WriteParseFallback() override;

    void WriteCannotEvaluateNow() override;
    void WriteInspectorDefinedError(const InspectorDefinedError& error) override;
    void WriteUserDefinedInspectionError(const UserDefinedInspectionError& error) override;
    void WriteNoInspectorContext() override;
    void WriteValueNotConverted() override;
    void WriteArgumentNotUnique() override;
    void WriteArgumentDoesNotExist() override;
    void WriteInspectorInterruption() override;
    void WriteEvaluationFallback() override;

private:
    // Appends as much of the piece as there is room for.
    void Append(ConstData piece);
    // The group's prefix and what() for a DebuggableException, else the
    // group's fixed text; rethrows the current exception to tell.
    void WriteFallback(const char* prefix, const char* fixedText);

    char buffer[capacity];
    char* writePosition = buffer;
};
