#include "enginehost/ExpressionMessageMaker.h"

#include "foundation/DebuggableException.h"

#include <cstdio>
#include <cstring>
#include <exception>

void CoercionExceptionHandler::HandleCoercionException() {
    Reset();
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            WriteOutOfMemory();
        } catch (const ConversionHasWrongType& error) {
            WriteConversionHasWrongType(error);
        } catch (const OperationNotDefined& error) {
            WriteOperationNotDefined(error);
        } catch (const std::exception&) {
            WriteCoercionStandardException();
        } catch (...) {
            WriteCoercionFallback();
        }
    } catch (...) {
    }
}

bool ParsingExceptionHandler::WriteParseClass() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        WriteOutOfMemory();
    } catch (const SingularExpressionRequired&) {
        WriteSingularExpressionRequired();
    } catch (const BooleanExpressionRequired&) {
        WriteBooleanExpressionRequired();
    } catch (const IncompatibleTypes&) {
        WriteIncompatibleTypes();
    } catch (const ItUsedWithoutWhose&) {
        WriteItUsedWithoutWhose();
    } catch (const OperationNotDefined& error) {
        WriteOperationNotDefined(error);
    } catch (const ParsingFailure&) {
        WriteParsingFailure();
    } catch (const WordTooLong&) {
        WriteWordTooLong();
    } catch (const PhraseTooLong&) {
        WritePhraseTooLong();
    } catch (const StringConstantTooLong&) {
        WriteStringConstantTooLong();
    } catch (const UnfinishedStringConstant&) {
        WriteUnfinishedStringConstant();
    } catch (const StringEncodingError&) {
        WriteStringEncodingError();
    } catch (const IntegerConstantTooLarge&) {
        WriteIntegerConstantTooLarge();
    } catch (const InvalidOperator&) {
        WriteInvalidOperator();
    } catch (const UnexpectedCharacter&) {
        WriteUnexpectedCharacter();
    } catch (const TupleIndexOutOfRange& error) {
        WriteTupleIndexOutOfRange(error);
    } catch (const TupleIndexNotAnIntegerLiteral&) {
        WriteTupleIndexNotAnIntegerLiteral();
    } catch (const UnfinishedCommentError&) {
        WriteUnfinishedCommentError();
    } catch (const InspectorBlacklisted& error) {
        WriteInspectorBlacklisted(error);
    } catch (...) {
        return false;
    }
    return true;
}

void ParsingExceptionHandler::HandleParseException() {
    Reset();
    try {
        if (WriteParseClass())
            return;
        try {
            throw;
        } catch (const std::exception&) {
            WriteParseStandardException();
        } catch (...) {
            WriteParseFallback();
        }
    } catch (...) {
    }
}

void EvaluationExceptionHandler::HandleEvaluationException() {
    Reset();
    try {
        try {
            throw;
        } catch (const InspectorInterruption&) {
            WriteInspectorInterruption();
        } catch (const std::bad_alloc&) {
            WriteOutOfMemory();
        } catch (const ArgumentDoesNotExist&) {
            WriteArgumentDoesNotExist();
        } catch (const ArgumentNotUnique&) {
            WriteArgumentNotUnique();
        } catch (const ValueNotConverted&) {
            WriteValueNotConverted();
        } catch (const NoInspectorContext&) {
            WriteNoInspectorContext();
        } catch (const UserDefinedInspectionError& error) {
            WriteUserDefinedInspectionError(error);
        } catch (const InspectorDefinedError& error) {
            WriteInspectorDefinedError(error);
        } catch (const CannotEvaluateNow&) {
            WriteCannotEvaluateNow();
        } catch (const OperationNotDefined& error) {
            WriteOperationNotDefined(error);
        } catch (const NoSuchObject&) {
            WriteEvaluationStandardException();
        } catch (...) {
            if (WriteParseClass())
                return;
            try {
                throw;
            } catch (const std::exception&) {
                WriteEvaluationStandardException();
            } catch (...) {
                WriteEvaluationFallback();
            }
        }
    } catch (...) {
    }
}

void ExpressionMessageMaker::Append(ConstData piece) {
    size_t room = static_cast<size_t>(buffer + capacity - writePosition);
    size_t length = piece.Size();
    if (length > room)
        length = room;
    if (length)
        std::memcpy(writePosition, piece.begin, length);
    writePosition += length;
}

void ExpressionMessageMaker::WriteFallback(const char* prefix, const char* fixedText) {
    try {
        throw;
    } catch (const DebuggableException& error) {
        Append(prefix);
        Append(error.what());
    } catch (...) {
        Append(fixedText);
    }
}

void ExpressionMessageMaker::WriteOperationNotDefined(const OperationNotDefined& error) {
    Append("The operator \"");
    Append(error.OperatorText());
    Append("\" is not defined.");
}

void ExpressionMessageMaker::WriteConversionHasWrongType(const ConversionHasWrongType& error) {
    Append("The conversion \"as ");
    Append(error.TypeText());
    Append("\" does not produce the required type.");
}

void ExpressionMessageMaker::WriteOutOfMemory() {
    Append("There's not enough memory.");
}

void ExpressionMessageMaker::WriteCoercionFallback() {
    WriteFallback("The expression could not be converted: ",
                  "The expression could not be converted for an unknown reason.");
}

void ExpressionMessageMaker::WriteInspectorBlacklisted(const InspectorBlacklisted& error) {
    Append("The inspector '");
    Append(error.Name());
    Append("' is blacklisted.");
}

void ExpressionMessageMaker::WriteUnfinishedCommentError() {
    Append("A comment was not terminated.");
}

void ExpressionMessageMaker::WriteTupleIndexNotAnIntegerLiteral() {
    Append("This expression contained a tuple index which was not an integer literal.");
}

void ExpressionMessageMaker::WriteTupleIndexOutOfRange(const TupleIndexOutOfRange& error) {
    char number[24];
    std::snprintf(number, sizeof number, "%lld", static_cast<long long>(error.Index()));
    Append("The tuple index ");
    Append(number);
    Append(" is out of range.");
}

void ExpressionMessageMaker::WriteUnexpectedCharacter() {
    Append("This expression contained a character which is not allowed.");
}

void ExpressionMessageMaker::WriteInvalidOperator() {
    Append("This expression has strange punctuation.");
}

void ExpressionMessageMaker::WriteIntegerConstantTooLarge() {
    Append("An integer constant was too large.");
}

void ExpressionMessageMaker::WriteStringEncodingError() {
    Append("A string constant had an improper %-sequence.");
}

void ExpressionMessageMaker::WriteUnfinishedStringConstant() {
    Append("A string constant had no ending quotation mark.");
}

void ExpressionMessageMaker::WriteStringConstantTooLong() {
    Append("This expression has a very long string.");
}

void ExpressionMessageMaker::WritePhraseTooLong() {
    Append("This expression has a very long phrase.");
}

void ExpressionMessageMaker::WriteWordTooLong() {
    Append("This expression has a very long word.");
}

void ExpressionMessageMaker::WriteParsingFailure() {
    Append("This expression could not be parsed.");
}

void ExpressionMessageMaker::WriteItUsedWithoutWhose() {
    Append("\"It\" used outside of \"whose\" clause.");
}

void ExpressionMessageMaker::WriteIncompatibleTypes() {
    Append("Incompatible types.");
}

void ExpressionMessageMaker::WriteBooleanExpressionRequired() {
    Append("A boolean expression is required.");
}

void ExpressionMessageMaker::WriteSingularExpressionRequired() {
    Append("A singular expression is required.");
}

void ExpressionMessageMaker::WriteParseFallback() {
    WriteFallback("The expression could not be understood: ",
                  "The expression could not be understood for an unknown reason.");
}

void ExpressionMessageMaker::WriteCannotEvaluateNow() {
    Append("Cannot evaluate expression now or in this context.");
}

void ExpressionMessageMaker::WriteInspectorDefinedError(const InspectorDefinedError& error) {
    Append(error.Message());
}

void ExpressionMessageMaker::WriteUserDefinedInspectionError(const UserDefinedInspectionError& error) {
    Append("User-defined error: ");
    Append(ConstData(error.Text(), error.Length()));
}

void ExpressionMessageMaker::WriteNoInspectorContext() {
    Append("No inspector context.");
}

void ExpressionMessageMaker::WriteValueNotConverted() {
    Append("Could not convert value to required type.");
}

void ExpressionMessageMaker::WriteArgumentNotUnique() {
    Append("Singular expression refers to non-unique object.");
}

void ExpressionMessageMaker::WriteArgumentDoesNotExist() {
    Append("Singular expression refers to nonexistent object.");
}

void ExpressionMessageMaker::WriteInspectorInterruption() {
    Append("Inspector interrupted.");
}

void ExpressionMessageMaker::WriteEvaluationFallback() {
    WriteFallback("The expression could not be evaluated: ",
                  "The expression could not be evaluated for an unknown reason.");
}
