// The type-registry functions, bound by their decorated names, as the
// breakdown's type check calls them.
#include "EngineHarness.h"

#include <gtest/gtest.h>

namespace {
class EngineTypeApiTest : public ::testing::Test {
protected:
    const EngineTypeFunctions& t = EngineModule::Instance().types;
    TypeRegistry* registry = t.LoadedInspectorDictionary();
    InspectorTypeID Integer() { return t.IntegerType(registry, false); }
    InspectorTypeID String() { return t.StringType(registry, false); }
    InspectorTypeID Boolean() { return t.BooleanType(registry, false); }
    InspectorTypeID World() { return t.WorldType(registry, false); }
    std::string Name(InspectorTypeID type) { return ToStdString(t.TypeName(type)); }
    InspectorTypeID Lookup(const char* name) { return t.LookupType(registry, ConstData(name)); }
};

TEST_F(EngineTypeApiTest, BasicTypesAndNames) {
    EXPECT_EQ("integer", Name(Integer()));
    EXPECT_EQ("string", Name(String()));
    EXPECT_EQ("boolean", Name(Boolean()));
    EXPECT_EQ("world", Name(World()));
    EXPECT_EQ("undefined", Name(t.UndefinedType(registry, false)));
    EXPECT_TRUE(t.IntegerType(registry, true).plural);
    EXPECT_EQ(Integer().type, Lookup("integer").type);
    EXPECT_EQ(nullptr, Lookup("no such type").type);
    EXPECT_EQ("", Name(Lookup("no such type")));
}

TEST_F(EngineTypeApiTest, InheritanceAndCommonAncestors) {
    InspectorTypeID file = Lookup("file"), folder = Lookup("folder");
    EXPECT_TRUE(t.TypeInherits(folder, file));
    EXPECT_FALSE(t.TypeInherits(file, folder));
    EXPECT_TRUE(t.TypeInherits(Boolean(), Boolean()));
    EXPECT_EQ(file.type, t.CommonAncestorType(folder, file).type);
    EXPECT_THROW(t.CommonAncestorType(Integer(), String()), IncompatibleTypes);
}

TEST_F(EngineTypeApiTest, OperatorsIncludingTheBreakdownsRelationIdentities) {
    EXPECT_EQ(Integer().type, t.ResultTypeOfBinaryOperation(Integer(), t.BinaryPlusOperatorID(), Integer()).type);
    EXPECT_EQ(String().type, t.ResultTypeOfBinaryOperation(String(), t.BinaryConcatenateOperatorID(), String()).type);
    EXPECT_THROW(t.ResultTypeOfBinaryOperation(Integer(), t.BinaryPlusOperatorID(), String()), OperationNotDefined);
    for (unsigned char code = 6; code <= 11; ++code) {
        const unsigned char* relation = &code;
        auto identity = reinterpret_cast<const BinaryOperatorID*>(relation);
        EXPECT_EQ(Boolean().type, t.ResultTypeOfBinaryOperation(String(), identity, String()).type) << int(code);
    }
    const unsigned char contains = 11;
    EXPECT_THROW(
        t.ResultTypeOfBinaryOperation(Integer(), reinterpret_cast<const BinaryOperatorID*>(&contains), Integer()),
        OperationNotDefined);
    EXPECT_TRUE(
        t.ResultTypeOfBinaryOperation(t.IntegerType(registry, true), t.BinaryTimesOperatorID(), Integer()).plural);
    EXPECT_EQ(Integer().type, t.ResultTypeOfUnaryOperation(t.UnaryMinusOperatorID(), Integer()).type);
    EXPECT_THROW(t.ResultTypeOfUnaryOperation(t.UnaryMinusOperatorID(), String()), OperationNotDefined);
    EXPECT_NE(t.BinaryMinusOperatorID(), t.BinaryDivideOperatorID());
    EXPECT_NE(t.BinaryModOperatorID(), t.BinaryTimesOperatorID());
}

TEST_F(EngineTypeApiTest, CastsAndProperties) {
    EXPECT_EQ(String().type, t.ResultTypeOfCast(Integer(), ConstData("string")).type);
    EXPECT_THROW(t.ResultTypeOfCast(Boolean(), ConstData("file")), OperationNotDefined);
    InspectorPropertyID files = t.ResultTypeOfProperty(ConstData("files"), World(), Lookup("folder"));
    EXPECT_EQ("file", Name(files.resultType));
    EXPECT_TRUE(files.resultType.plural);
    EXPECT_EQ("world", Name(files.indexType));
    EXPECT_EQ("folder", Name(files.directObjectType));
    InspectorPropertyID file = t.ResultTypeOfProperty(ConstData("file"), String(), World());
    EXPECT_FALSE(file.resultType.plural);
    EXPECT_EQ("string", Name(file.indexType));
    try {
        t.ResultTypeOfProperty(ConstData("no such property"), World(), World());
        FAIL();
    } catch (const OperationNotDefined& e) {
        EXPECT_EQ("no such property", ToStdString(e.OperatorText()));
    }
}

// A tuple (a, b) is the chain (a, (b, world)); its record holds the first
// component and the remainder, as the breakdown's tuple-index check reads them.
TEST_F(EngineTypeApiTest, TuplesAreChainsEndingInTheWorld) {
    InspectorTypeID tail = t.ResultTypeOfTupling(registry, String(), World());
    InspectorTypeID pair = t.ResultTypeOfTupling(registry, Integer(), tail);
    EXPECT_EQ("( integer, string )", Name(pair));
    const uint32_t* words = reinterpret_cast<const uint32_t*>(pair.type);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(Integer().type), words[5]);
    const InspectorTypeRecord* remainder = reinterpret_cast<const InspectorTypeRecord*>(uintptr_t(words[6]));
    ASSERT_NE(nullptr, remainder);
    EXPECT_EQ(String().type, remainder->firstComponent);
    EXPECT_EQ(World().type, remainder->remainder);
    EXPECT_EQ(nullptr, World().type->remainder);
    EXPECT_EQ(pair.type, t.ResultTypeOfTupling(registry, Integer(), tail).type);
}
} // namespace
