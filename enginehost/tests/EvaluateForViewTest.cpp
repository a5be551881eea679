#include "enginehost/EvaluateForView.h"

#include "EngineTesting.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EngineLoader.h"
#include "enginehost/EngineLock.h"
#include "enginehost/EvalContext.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> ValueTexts(const EvaluationResult& result) {
    std::vector<std::string> texts;
    for (const CString& value : result.Values())
        texts.push_back(value.GetString());
    return texts;
}

class EvaluateForViewTest : public EngineStorageTest {
protected:
    bool Evaluate(const char* text) { return EvaluateWithFreshContext(result, text); }

    EvaluationResult result;
};

TEST_F(EvaluateForViewTest, ValuesWithTypeTimePluralityAndFingerprint) {
    EXPECT_TRUE(Evaluate("(1;2)"));
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), ValueTexts(result));
    EXPECT_STREQ("integer", result.GetTypeName().GetString());
    EXPECT_STREQ("plural", result.GetPluralityText().GetString());
    EXPECT_TRUE(result.HasValues());
    EXPECT_FALSE(result.HasError());
    EXPECT_FALSE(result.IsUnrepresentable());
    std::string time = result.GetTimeText().GetString();
    EXPECT_EQ(" ms", time.substr(time.size() - 3));
    uint64_t first = result.ElapsedMicroseconds();
    EXPECT_STREQ(FormatElapsedMilliseconds(first).GetString(), time.c_str());
    std::string fingerprint = result.GetFingerprintText().GetString();
    EXPECT_EQ(0u, fingerprint.find("Fingerprintable: true, Path: 0x")) << fingerprint;
    EXPECT_NE(std::string::npos, fingerprint.find(", Global Sum: 0x00000000, Seems Unchanged: ")) << fingerprint;

    // The total time grows by each evaluation's time.
    EXPECT_TRUE(Evaluate("1"));
    EXPECT_STREQ("singular", result.GetPluralityText().GetString());
    EXPECT_GE(result.ElapsedMicroseconds(), first);
}

TEST_F(EvaluateForViewTest, ParseErrorKeepsTheLastFingerprint) {
    ASSERT_TRUE(Evaluate("1"));
    CString fingerprint = result.GetFingerprintText();
    EXPECT_FALSE(Evaluate("1 +"));
    EXPECT_TRUE(result.HasError());
    EXPECT_STREQ("This expression could not be parsed.", result.GetError().GetString());
    EXPECT_TRUE(result.Values().empty());
    EXPECT_STREQ("", result.GetTimeText().GetString());
    EXPECT_STREQ("", result.GetTypeName().GetString());
    EXPECT_STREQ(fingerprint.GetString(), result.GetFingerprintText().GetString());
}

// An engine whose coercion to string fails while the expression has two
// values; EngineApi holds it during each test.
namespace unconvertible {
int handle;
InspectorValue values[2] = {{"a", 1}, {"b", 1}};
int next;
InspectorExpressionHandle Create(InspectorContext*) {
    return &handle;
}
void Nothing(InspectorExpressionHandle) {}
void AddText(InspectorExpressionHandle, const char*, int32_t) {}
void ClearCaches(InspectorContext*) {}
void Precoercion(InspectorExpressionHandle, ConstData* name) {
    *name = ConstData("thing");
}
void Coerce(InspectorExpressionHandle, const char*, const char*) {
    throw ConversionHasWrongType(ConstData("integer"));
}
const InspectorValue* First(InspectorExpressionHandle, InspectorFingerprint*) {
    next = 1;
    return &values[0];
}
const InspectorValue* Next(InspectorExpressionHandle, InspectorFingerprint*) {
    return next < 2 ? &values[next++] : nullptr;
}
bool Singular(InspectorExpressionHandle) {
    return false;
}
bool Unchanged(InspectorExpressionHandle, InspectorFingerprint*) {
    return false;
}
} // namespace unconvertible

class UnconvertibleTest : public testing::Test {
protected:
    void SetUp() override {
        saved = EngineApi;
        using namespace unconvertible;
        EngineApi = EngineFunctions{};
        EngineApi.Create_New_Inspector_Expression = Create;
        EngineApi.Delete_Inspector_Expression = Nothing;
        EngineApi.Add_Text_To_Inspector_Expression = AddText;
        EngineApi.End_Text_Of_Inspector_Expression = Nothing;
        EngineApi.Reset_Inspector_Expression = Nothing;
        EngineApi.Clear_Inspector_Caches = ClearCaches;
        EngineApi.Precoercion_Type_Name_Of_Inspector_Expression = Precoercion;
        EngineApi.Coerce_Inspector_Expression = Coerce;
        EngineApi.First_Value_Of_Inspector_Expression_With_Fingerprint = First;
        EngineApi.Next_Value_Of_Inspector_Expression_With_Fingerprint = Next;
        EngineApi.Is_Inspector_Expression_Singular = Singular;
        EngineApi.Inspector_Expression_Seems_Unchanged = Unchanged;
    }
    void TearDown() override { EngineApi = saved; }
    EngineFunctions saved;
};

TEST_F(UnconvertibleTest, ValuesAreCountedButNotListed) {
    EvaluationResult result;
    EvalContext evalContext(nullptr);
    EXPECT_FALSE(EvaluateForView(result, "x", evalContext));
    EXPECT_TRUE(result.IsUnrepresentable());
    EXPECT_FALSE(result.HasError());
    EXPECT_TRUE(result.HasValues());
    EXPECT_TRUE(result.Values().empty());
    EXPECT_STREQ("thing", result.GetTypeName().GetString());
    EXPECT_STREQ("The conversion \"as integer\" does not produce the required type.", result.GetError().GetString());
    EXPECT_STRNE("", result.GetTimeText().GetString());
    EXPECT_STREQ("plural", result.GetPluralityText().GetString());
    EXPECT_STREQ("Fingerprintable: true, Path: 0x00000000, Path Sum: 0x00000000, Bits: 0x00000000, Global Sum: "
                 "0x00000000, Seems Unchanged: false",
                 result.GetFingerprintText().GetString());
}

// The same through the engine: values without a coercion to string are
// counted but not listed, with a fresh time, plurality and fingerprint.
TEST_F(EvaluateForViewTest, UnrepresentableValuesAreCountedThroughTheEngine) {
    const char* wrongType = "The conversion \"as integer\" does not produce the required type.";
    struct Case {
        const char* relevance;
        const char* typeName;
        const char* error;
        const char* plurality;
        bool hasValues;
    } cases[] = {
        {"wrongly coerced value", "wrongly coerced", wrongType, "singular", true},
        {"(wrongly coerced value; wrongly coerced value)", "wrongly coerced", wrongType, "plural", true},
        {"unrepresentable value", "unrepresentable object", "The operator \"string\" is not defined.", "singular",
         true},
        {"(unrepresentable value; unrepresentable value) whose (false)", "unrepresentable object",
         "The operator \"string\" is not defined.", "plural", false},
    };
    for (const Case& c : cases) {
        result.timeText = "old";
        result.pluralityText = "old";
        result.fingerprintText = "old";
        EXPECT_FALSE(Evaluate(c.relevance)) << c.relevance;
        EXPECT_TRUE(result.IsUnrepresentable()) << c.relevance;
        EXPECT_FALSE(result.HasError()) << c.relevance;
        EXPECT_EQ(c.hasValues, result.HasValues()) << c.relevance;
        EXPECT_TRUE(result.Values().empty()) << c.relevance;
        EXPECT_STREQ(c.typeName, result.GetTypeName().GetString()) << c.relevance;
        EXPECT_STREQ(c.error, result.GetError().GetString()) << c.relevance;
        std::string time = result.GetTimeText().GetString();
        EXPECT_EQ(" ms", time.substr(time.size() < 3 ? 0 : time.size() - 3)) << c.relevance;
        EXPECT_STREQ(c.plurality, result.GetPluralityText().GetString()) << c.relevance;
        // The test inspectors read a changing source: never fingerprintable.
        EXPECT_STREQ("Fingerprintable: false, Path: 0x00000000, Path Sum: 0x00000001, Bits: 0x00000008, Global Sum: "
                     "0x00000000, Seems Unchanged: false",
                     result.GetFingerprintText().GetString())
            << c.relevance;
    }
}

// What the tabs print beside the values comes from the engine: the type name
// before coercion, the plurality, and whether a constant expression seems
// unchanged (one that reads a changing source never does).
TEST_F(EvaluateForViewTest, TypePluralityAndSeemsUnchangedComeFromTheEngine) {
    struct Case {
        const char* relevance;
        const char* typeName;
        const char* plurality;
        bool seemsUnchanged;
    } cases[] = {
        {"\"a\"", "string", "singular", true},
        {"(1; 2; 3) whose (it > 1)", "integer", "plural", true},
        {"1, \"a\"", "( integer, string )", "singular", true},
        {"nothing", "undefined", "plural", true},
        {"type \"folder\"", "type", "singular", true},
        {"folders of folder \"c:\\\"", "folder", "plural", false},
        {"now", "time", "singular", false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Evaluate(c.relevance)) << c.relevance << ": " << result.GetError().GetString();
        EXPECT_STREQ(c.typeName, result.GetTypeName().GetString()) << c.relevance;
        EXPECT_STREQ(c.plurality, result.GetPluralityText().GetString()) << c.relevance;
        std::string fingerprint = result.GetFingerprintText().GetString();
        std::string unchanged = std::string("Seems Unchanged: ") + (c.seemsUnchanged ? "true" : "false");
        EXPECT_EQ(unchanged, fingerprint.substr(fingerprint.rfind("Seems Unchanged: "))) << c.relevance;
        EXPECT_EQ(0u, fingerprint.find(c.seemsUnchanged ? "Fingerprintable: true" : "Fingerprintable: false"))
            << c.relevance;
    }
}

TEST_F(EvaluateForViewTest, EvaluationErrorIsReported) {
    EXPECT_FALSE(Evaluate("throw \"ArgumentNotUnique\""));
    EXPECT_TRUE(result.HasError());
    EXPECT_STREQ("Singular expression refers to non-unique object.", result.GetError().GetString());
}

TEST_F(EvaluateForViewTest, ValuesAreEscapedWhenTheTabAsks) {
    result.SetEscapeValues(true);
    EXPECT_TRUE(Evaluate("\"a%0d%0a%25\""));
    EXPECT_EQ((std::vector<std::string>{"a%0d%0a%25"}), ValueTexts(result));
    result.SetEscapeValues(false);
    EXPECT_TRUE(Evaluate("\"a%0d%0a\""));
    EXPECT_EQ((std::vector<std::string>{"a\r\n"}), ValueTexts(result));
}

TEST_F(EvaluateForViewTest, EmptyTextIsAnExpressionOfItsOwn) {
    EvaluationResult empty;
    EXPECT_NO_THROW(EvaluateWithFreshContext(empty, ""));
    EXPECT_TRUE(empty.HasError() || empty.HasValues() || empty.IsUnrepresentable() || empty.Values().empty());
}

TEST_F(EvaluateForViewTest, HostCallBacksAnswerThroughTheEngine) {
    SetLibraryFolder(folder / "lib");
    struct Case {
        const char* relevance;
        std::string expected;
    } cases[] = {
        {"pathname of global data folder", GetGlobalDataFolder().ToStdString()},
        {"pathname of inspectors folder", GetInspectorsFolder().ToStdString()},
        {"local folder name", "__Local"},
        {"exists inspector library \"Engine\"", "True"},
        {"exists inspector library \"no such library\"", "False"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Evaluate(c.relevance)) << c.relevance << ": " << result.GetError().GetString();
        EXPECT_EQ((std::vector<std::string>{c.expected}), ValueTexts(result)) << c.relevance;
    }
}

TEST_F(EvaluateForViewTest, PropertiesOfAType) {
    // A folder is a kind of file: the properties of both are listed.
    result.typeName = "folder";
    EXPECT_TRUE(ListPropertiesOfCurrentType(result)) << result.GetError().GetString();
    std::vector<std::string> names = ValueTexts(result);
    for (const char* name : {"name", "size", "parent folder"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name;
}

// A foreground evaluation raises the flag before it waits for the lock, so a
// background evaluation holding the lock sees it and gives the lock up.
TEST_F(EvaluateForViewTest, ForegroundEvaluationInterruptsTheHolderOfTheLock) {
    std::promise<void> locked;
    std::atomic<bool> sawRequest{false};
    std::thread background([&] {
        ScopedLock lock = AcquireLock(EngineLock());
        locked.set_value();
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!InspectorInterruptFlag::Instance().IsRequested() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::yield();
        sawRequest = InspectorInterruptFlag::Instance().IsRequested();
    });
    ASSERT_EQ(std::future_status::ready, locked.get_future().wait_for(std::chrono::seconds(30)));
    EXPECT_TRUE(Evaluate("1"));
    background.join();
    EXPECT_TRUE(sawRequest);
    EXPECT_FALSE(InspectorInterruptFlag::Instance().IsRequested());
}

// Fake evaluations of the parent walk: each parent query answers with the
// next name of the chain given by the test.
std::vector<std::string> queries;
std::string (*parentOf)(const std::string& type);

bool FakeEvaluate(EvaluationResult& result, const char* text) {
    queries.push_back(text);
    result.values.clear();
    std::string query = text;
    const std::string prefix = "parent of type \"";
    if (query.compare(0, prefix.size(), prefix) != 0)
        return true;
    std::string parent = parentOf(query.substr(prefix.size(), query.size() - prefix.size() - 1));
    if (!parent.empty())
        result.values.push_back(CString(parent.c_str()));
    return true;
}

TEST(ListPropertiesOfCurrentType, ParentWalkIsBounded) {
    struct Case {
        const char* name;
        std::string (*parentOf)(const std::string&);
        size_t parentQueries;
        const char* lastQuery;
    } cases[] = {
        {"NoValueEndsTheWalk", [](const std::string&) { return std::string(); }, 1,
         "properties whose (direct object type of it is type \"t\")"},
        {"RepeatedTypeEndsTheWalk", [](const std::string& type) { return std::string(type == "t" ? "u" : "t"); }, 2,
         "properties whose (direct object type of it is type \"t\" or direct object type of it is type \"u\")"},
        {"EndlessChainStopsAfter32", [](const std::string& type) { return type + "x"; }, 32, nullptr},
    };
    for (const Case& c : cases) {
        queries.clear();
        parentOf = c.parentOf;
        EvaluationResult result;
        result.typeName = "t";
        EXPECT_TRUE(ListPropertiesOfCurrentType(result, FakeEvaluate)) << c.name;
        ASSERT_EQ(c.parentQueries + 1, queries.size()) << c.name;
        if (c.lastQuery) {
            EXPECT_EQ(c.lastQuery, queries.back()) << c.name;
        }
    }
}

TEST(FormatElapsedMilliseconds, ThreeDigitsOfMicroseconds) {
    struct Case {
        uint64_t microseconds;
        const char* text;
    } cases[] = {
        {0, "0.000 ms"}, {999, "0.999 ms"}, {1000, "1.000 ms"}, {1234567, "1234.567 ms"}, {5000042, "5000.042 ms"}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, FormatElapsedMilliseconds(c.microseconds).GetString());
}

TEST(PercentEscapeToCString, EscapesControlHighAndPercent) {
    const char text[] = "a\r\n%\x7f\xff~ \x01";
    EXPECT_STREQ("a%0d%0a%25%7f%ff~ %01", PercentEscapeToCString(ConstData(text, sizeof text - 1)).GetString());
    EXPECT_STREQ("", PercentEscapeToCString(ConstData()).GetString());
}

} // namespace
