#include "enginehost/QuestionAsker.h"

#include "RecordingLineReceiver.h"
#include "enginehost/EngineLoader.h"
#include "enginehost/ExpressionMessageMaker.h"
#include "enginehost/InspectorExpression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A fake engine whose expression gives the value "1" and then fails with
// ArgumentNotUnique; its type name before coercion is "thing".
namespace failing {
int handle;
InspectorValue one = {"1", 1};
std::string text;
InspectorExpressionHandle Create(InspectorContext*) {
    return &handle;
}
void Nothing(InspectorExpressionHandle) {}
void Reset(InspectorExpressionHandle) {
    text.clear();
}
void AddText(InspectorExpressionHandle, const char* piece, int32_t length) {
    text.append(piece, static_cast<size_t>(length));
}
void ClearCaches(InspectorContext*) {}
void Coerce(InspectorExpressionHandle, const char*, const char*) {}
const InspectorValue* First(InspectorExpressionHandle) {
    return &one;
}
const InspectorValue* Next(InspectorExpressionHandle) {
    throw ArgumentNotUnique();
}
void Precoercion(InspectorExpressionHandle, ConstData* name) {
    *name = ConstData("thing");
}
} // namespace failing

class QuestionAskerTest : public testing::Test {
protected:
    void SetUp() override {
        saved = EngineApi;
        using namespace failing;
        EngineApi = EngineFunctions{};
        EngineApi.Create_New_Inspector_Expression = Create;
        EngineApi.Delete_Inspector_Expression = Nothing;
        EngineApi.Add_Text_To_Inspector_Expression = AddText;
        EngineApi.End_Text_Of_Inspector_Expression = Nothing;
        EngineApi.Reset_Inspector_Expression = Reset;
        EngineApi.Clear_Inspector_Caches = ClearCaches;
        EngineApi.Coerce_Inspector_Expression = Coerce;
        EngineApi.First_Value_Of_Inspector_Expression = First;
        EngineApi.Next_Value_Of_Inspector_Expression = Next;
        EngineApi.Precoercion_Type_Name_Of_Inspector_Expression = Precoercion;
    }
    void TearDown() override { EngineApi = saved; }

    std::string Ask(QuestionAsker::Options options, const char* question) {
        InspectorContext context;
        jinterGuardReceiver guard(&context, true);
        ExpressionMessageMaker messages;
        RecordingLineReceiver output;
        QuestionAsker asker(&guard, &messages, &output, options);
        asker.StartLines(0);
        asker.LineText(question, question + std::strlen(question));
        asker.LineEnd(0, 1);
        asker.EndLines(0);
        return output.record;
    }

    EngineFunctions saved;
};

TEST_F(QuestionAskerTest, ValuesBeforeAFailureStayAndTheErrorFollows) {
    QuestionAsker::Options options;
    options.showTypes = true;
    EXPECT_EQ("x|A: 1|E: Singular expression refers to non-unique object.|I: thing||", Ask(options, "x"));
    EXPECT_EQ("(x)", failing::text);
}

TEST_F(QuestionAskerTest, HiddenErrorsKeepTheValues) {
    QuestionAsker::Options options;
    options.showErrors = false;
    EXPECT_EQ("x|A: 1||", Ask(options, "x"));
}

TEST(PercentEscapeText, SendsRunsBetweenEscapes) {
    RecordingLineReceiver output;
    const char text[] = "a\r\nb%";
    PercentEscapeText(ConstData(text, sizeof text - 1), &output);
    EXPECT_EQ("a%0d%0ab%25", output.record);
}

} // namespace
