// The test inspector library: a slow inspector that polls the interrupter,
// throwers of every exception class the host tells apart, and a type whose
// coercion to string yields another type. For the tests of the engine's users.
#include "engine/abi/EngineApi.h"
#include "engine/inspectors/InspectorLibrary.h"
#include "foundation/Windows.h"

#include <new>
#include <stdexcept>

using namespace InspectorLibrary;

// An inspector-defined error whose message is the thrower's argument.
class TestInspectorDefinedError : public InspectorDefinedError {
public:
    explicit TestInspectorDefinedError(std::string message) : message(std::move(message)) {}
    ConstData Message() const override { return ConstData(message.data(), message.size()); }

private:
    std::string message;
};

namespace {
[[noreturn]] void ThrowNamed(const std::string& name) {
    ConstData argument("argument");
#define KVE_THROW_IF(Class, ...)                                                                                       \
    if (name == #Class)                                                                                                \
        throw Class(__VA_ARGS__);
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
    if (name == "TestInspectorDefinedError")
        throw TestInspectorDefinedError("argument");
    if (name == "std::exception")
        throw std::runtime_error("a standard exception");
    if (name == "std::bad_alloc")
        throw std::bad_alloc();
    if (name == "int")
        throw 42;
    throw NoSuchObject();
}

// delay <ms>: True after about that many milliseconds, polling the
// interrupter at least every millisecond.
void Delay(InspectorContext*, const InspectorArgument* index, const InspectorArgument&, InspectorResults& out) {
    ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(index->number < 0 ? 0 : index->number);
    do {
        out.Poll();
        Sleep(1);
    } while (GetTickCount64() < end);
    out.Poll();
    out.AddBoolean(true);
}

// throw "Class": an exception of that class ("std::exception",
// "std::bad_alloc", "int" for a non-class throw).
void Throw(InspectorContext*, const InspectorArgument* index, const InspectorArgument&, InspectorResults&) {
    ThrowNamed(Text(*index));
}

void WronglyCoerced(InspectorContext*, const InspectorArgument*, const InspectorArgument&, InspectorResults& out) {
    out.AddObject("wrongly coerced", "wrong", 5, 0, nullptr, nullptr, 0);
}

// The "string" coercion of a wrongly coerced value yields an integer.
void CoerceWrongly(InspectorContext*, const InspectorArgument*, const InspectorArgument&, InspectorResults& out) {
    out.AddInteger(1);
}

void Unrepresentable(InspectorContext*, const InspectorArgument*, const InspectorArgument&, InspectorResults& out) {
    out.AddObject("unrepresentable object", "hidden", 6, 0, nullptr, nullptr, 0);
}

void Label(InspectorContext*, const InspectorArgument*, const InspectorArgument& object, InspectorResults& out) {
    out.AddString(object.text, object.length);
}

const uint32_t test = EngineFingerprintBits::Test;
// "unrepresentable object" has no coercion to string, and one property.
const InspectorTypeDefinition types[] = {{"wrongly coerced", nullptr}, {"unrepresentable object", nullptr}};
const InspectorPropertyDefinition properties[] = {
    {"delay", "", "integer", "world", "boolean", test, Delay},
    {"throw", "", "string", "world", "string", test, Throw},
    {"wrongly coerced value", "", "world", "world", "wrongly coerced", test, WronglyCoerced},
    {"unrepresentable value", "", "world", "world", "unrepresentable object", test, Unrepresentable},
    {"label", "labels", "world", "unrepresentable object", "string", 0, Label},
};
const InspectorCastDefinition casts[] = {{"wrongly coerced", "string", "integer", CoerceWrongly}};
} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        InspectorLibrary::RegisterWithEngine("TestInspectors", types, 2, properties, 5, casts, 1);
    return TRUE;
}
