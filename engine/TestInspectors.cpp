// Inspectors for the tests of the engine's users: a slow one that polls the
// interrupter, throwers of every exception class the host tells apart, and a
// type whose coercion to string yields another type.
#include "engine/EvaluationNode.h"
#include "engine/TypeRegistry.h"
#include "engine/abi/EngineApi.h"
#include "foundation/Windows.h"

#include <new>
#include <stdexcept>

// An inspector-defined error whose message is the thrower's argument.
class TestInspectorDefinedError : public InspectorDefinedError {
public:
    explicit TestInspectorDefinedError(std::string message) : message(std::move(message)) {}
    ConstData Message() const override { return ConstData(message.data(), message.size()); }

private:
    std::string message;
};

namespace {
typedef const InspectorTypeRecord* TypeRecord;

[[noreturn]] void ThrowNamed(const std::string& name) {
    ConstData argument("argument");
#define KVE_THROW_IF(Class, ...)                                                                                       \
    if (name == #Class) throw Class(__VA_ARGS__);
    KVE_THROW_IF(UnfinishedStringConstant)
    KVE_THROW_IF(StringConstantTooLong)
    KVE_THROW_IF(StringEncodingError)
    KVE_THROW_IF(IntegerConstantTooLarge)
    KVE_THROW_IF(UnexpectedCharacter)
    KVE_THROW_IF(InvalidOperator)
    KVE_THROW_IF(UnfinishedCommentError)
    KVE_THROW_IF(WordTooLong)
    KVE_THROW_IF(PhraseTooLong)
    KVE_THROW_IF(ParsingFailure)
    KVE_THROW_IF(OperationNotDefined, argument)
    KVE_THROW_IF(IncompatibleTypes)
    KVE_THROW_IF(BooleanExpressionRequired)
    KVE_THROW_IF(SingularExpressionRequired)
    KVE_THROW_IF(ItUsedWithoutWhose)
    KVE_THROW_IF(TupleIndexNotAnIntegerLiteral)
    KVE_THROW_IF(TupleIndexOutOfRange, -1)
    KVE_THROW_IF(InspectorBlacklisted, argument)
    KVE_THROW_IF(ConversionHasWrongType, argument)
    KVE_THROW_IF(ArgumentDoesNotExist)
    KVE_THROW_IF(ArgumentNotUnique)
    KVE_THROW_IF(ValueNotConverted)
    KVE_THROW_IF(CannotEvaluateNow)
    KVE_THROW_IF(NoSuchObject)
    KVE_THROW_IF(NoInspectorContext)
    KVE_THROW_IF(InspectorInterruption)
    KVE_THROW_IF(UserDefinedInspectionError, argument)
    KVE_THROW_IF(InspectorDefinedError)
    KVE_THROW_IF(DivisionByZeroError)
#undef KVE_THROW_IF
    if (name == "TestInspectorDefinedError") throw TestInspectorDefinedError("argument");
    if (name == "std::exception") throw std::runtime_error("a standard exception");
    if (name == "std::bad_alloc") throw std::bad_alloc();
    if (name == "int") throw 42;
    throw NoSuchObject();
}
} // namespace

void RegisterTestInspectors(TypeRegistry& registry) {
    TypeRecord world = registry.World(), integer = registry.Integer(), string = registry.String();
    // delay <ms>: True after about that many milliseconds, polling the
    // interrupter at least every millisecond.
    registry.AddProperty(PropertyDefinition{
        "delay", "", integer, world, registry.Boolean(), EngineFingerprintBits::Test,
        [](EvaluationState& state, const EngineValue* index, const EngineValue&, EngineValues& out) {
            ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(index->number < 0 ? 0 : index->number);
            do {
                state.Poll();
                Sleep(1);
            } while (GetTickCount64() < end);
            state.Poll();
            out.push_back(MakeBoolean(true));
        }});
    // throw "Class": throws an exception of that class ("std::exception",
    // "std::bad_alloc", "int" for a non-class throw).
    registry.AddProperty(PropertyDefinition{
        "throw", "", string, world, string, EngineFingerprintBits::Test,
        [](EvaluationState&, const EngineValue* index, const EngineValue&, EngineValues&) { ThrowNamed(index->text); }});
    // wrongly coerced value: its type's "string" coercion yields an integer.
    TypeRecord wrong = registry.AddType("wrongly coerced", nullptr);
    registry.AddProperty(PropertyDefinition{
        "wrongly coerced value", "", world, world, wrong, EngineFingerprintBits::Test,
        [wrong](EvaluationState&, const EngineValue*, const EngineValue&, EngineValues& out) {
            out.push_back(MakeTyped(wrong, "wrong"));
        }});
    registry.AddCast(CastDefinition{wrong, "string", integer,
                                    [](EvaluationState&, const EngineValue&) { return MakeInteger(1); }});
}
