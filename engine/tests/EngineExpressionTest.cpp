// One expression across its life: text in pieces, Reset and reuse, coercion,
// plurality, type names, fingerprints.
#include "EngineHarness.h"

#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

namespace {
const EngineFunctions& E() {
    return Engine();
}

TEST(EngineExpressionTest, TextArrivesInPiecesAsTheGuardReceiversSendIt) {
    TestExpression expression(nullptr);
    InspectorExpressionHandle handle = expression.Handle();
    for (const char* piece : {"(", "1 = ", "1", ")", "and(", "\"a\" & \"b\" = \"ab\"", ")"})
        E().Add_Text_To_Inspector_Expression(handle, piece, static_cast<int32_t>(std::strlen(piece)));
    E().End_Text_Of_Inspector_Expression(handle);
    expression.Coerce();
    EXPECT_EQ(std::vector<std::string>{"True"}, expression.Values());
}

TEST(EngineExpressionTest, ResetLetsOneExpressionServeManyTexts) {
    TestExpression expression(nullptr);
    for (int i = 0; i < 50; ++i) {
        std::string text = std::to_string(i) + " * 2";
        expression.Parse(text);
        expression.Coerce("integer");
        EXPECT_EQ(std::vector<std::string>{std::to_string(i * 2)}, expression.Values());
    }
    // A broken text does not poison the next one.
    EXPECT_THROW(expression.Parse("1 +"), ParsingFailure);
    expression.Parse("\"ok\"");
    expression.Coerce();
    EXPECT_EQ(std::vector<std::string>{"ok"}, expression.Values());
}

TEST(EngineExpressionTest, TextAfterTheEndAndUseBeforeItAreRefused) {
    TestExpression expression(nullptr);
    expression.Parse("1");
    EXPECT_THROW(E().Add_Text_To_Inspector_Expression(expression.Handle(), "2", 1), ParsingFailure);
    EXPECT_THROW(E().End_Text_Of_Inspector_Expression(expression.Handle()), ParsingFailure);
    E().Reset_Inspector_Expression(expression.Handle());
    EXPECT_THROW(E().First_Value_Of_Inspector_Expression(expression.Handle()), ParsingFailure);
}

TEST(EngineExpressionTest, ValuesCanBeFetchedAgainFromTheStart) {
    TestExpression expression(nullptr);
    expression.Parse("(1; 2; 3)");
    expression.Coerce();
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), expression.Values());
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), expression.Values());
    EXPECT_EQ(nullptr, E().Next_Value_Of_Inspector_Expression(expression.Handle()));
}

TEST(EngineExpressionTest, PluralityAndTypeNames) {
    struct Case {
        const char* text;
        bool plural;
        const char* precoercion;
    } cases[] = {
        {"1", false, "integer"},
        {"(1; 2)", true, "integer"},
        {"\"a\"", false, "string"},
        {"1, \"a\"", false, "( integer, string )"},
        {"files of folder \"c:\\\"", true, "file"},
        {"types \"folder\"", true, "type"},
        {"now", false, "time"},
    };
    TestExpression expression(nullptr);
    for (const Case& c : cases) {
        expression.Parse(c.text);
        EXPECT_EQ(c.plural, E().Is_Inspector_Expression_Plural(expression.Handle())) << c.text;
        EXPECT_EQ(!c.plural, E().Is_Inspector_Expression_Singular(expression.Handle())) << c.text;
        EXPECT_EQ(c.precoercion, expression.TypeName()) << c.text;
        ConstData name;
        E().Type_Name_Of_Inspector_Expression(expression.Handle(), &name);
        EXPECT_EQ(c.precoercion, ToStdString(name)) << c.text;
    }
    expression.Parse("1");
    expression.Coerce("string");
    ConstData name;
    E().Type_Name_Of_Inspector_Expression(expression.Handle(), &name);
    EXPECT_EQ("string", ToStdString(name));
    expression.Parse("folder \"c:\\\"");
    EXPECT_TRUE(E().Does_Inspector_Expression_Inherit(expression.Handle(), "file"));
    EXPECT_FALSE(E().Does_Inspector_Expression_Inherit(expression.Handle(), "string"));
}

TEST(EngineExpressionTest, CoercionRules) {
    TestExpression expression(nullptr);
    expression.Parse("true");
    EXPECT_THROW(expression.Coerce("integer"), OperationNotDefined);
    expression.Parse("\"12\"");
    expression.Coerce("integer");
    EXPECT_EQ(std::vector<std::string>{"12"}, expression.Values());
    expression.Parse("\"1\"");
    EXPECT_THROW(E().Coerce_Inspector_Expression(expression.Handle(), "integer", "string"), ConversionHasWrongType);
    expression.Parse("1, true");
    const char* names[] = {"string", "string"};
    E().Coerce_Inspector_Tuple_Expression(expression.Handle(), names, 2);
    EXPECT_EQ(std::vector<std::string>{"1, True"}, expression.Values());
    expression.Parse("(it) of 0");
    expression.Coerce("integer");
    EXPECT_EQ(std::vector<std::string>{"0"}, expression.Values());
}

// A coercion that fails leaves the expression usable: its values are fetched
// uncoerced, in their own type's text, so the host can still count them, and
// the type name is the precoercion one again.
TEST(EngineExpressionTest, FailedCoercionLeavesTheValuesInTheirOwnText) {
    enum Thrown { WrongType, NotDefined };
    struct Case {
        const char* text;
        const char* coercedBefore; // a coercion that succeeds first, or null
        const char* typeName;
        const char* requiredTypeName;
        Thrown thrown;
        std::vector<std::string> values;
    } cases[] = {
        {"wrongly coerced value", nullptr, "string", "string", WrongType, {"wrong"}},
        {"(wrongly coerced value; wrongly coerced value)", nullptr, "string", "string", WrongType, {"wrong", "wrong"}},
        {"unrepresentable value", nullptr, "string", "string", NotDefined, {"hidden"}},
        {"1, unrepresentable value", nullptr, "string", "string", NotDefined, {"1, hidden"}},
        {"(1; 2)", nullptr, "string", "integer", WrongType, {"1", "2"}},
        {"true", nullptr, "integer", "integer", NotDefined, {"True"}},
        // The earlier coercion does not survive the failed one.
        {"\"12\"", "integer", "integer", "string", WrongType, {"12"}},
        {"\"12\"", "integer", "boolean", "boolean", NotDefined, {"12"}},
    };
    TestExpression expression(nullptr);
    for (const Case& c : cases) {
        expression.Parse(c.text);
        std::string precoercion = expression.TypeName();
        if (c.coercedBefore)
            expression.Coerce(c.coercedBefore);
        if (c.thrown == WrongType) {
            EXPECT_THROW(E().Coerce_Inspector_Expression(expression.Handle(), c.typeName, c.requiredTypeName),
                         ConversionHasWrongType)
                << c.text;
        } else {
            EXPECT_THROW(E().Coerce_Inspector_Expression(expression.Handle(), c.typeName, c.requiredTypeName),
                         OperationNotDefined)
                << c.text;
        }
        EXPECT_EQ(c.values, expression.Values()) << c.text;
        InspectorFingerprint fingerprint{0, 0, 0, 0};
        size_t counted = 0;
        for (const InspectorValue* value =
                 E().First_Value_Of_Inspector_Expression_With_Fingerprint(expression.Handle(), &fingerprint);
             value; value = E().Next_Value_Of_Inspector_Expression_With_Fingerprint(expression.Handle(), &fingerprint))
            ++counted;
        EXPECT_EQ(c.values.size(), counted) << c.text;
        ConstData name;
        E().Type_Name_Of_Inspector_Expression(expression.Handle(), &name);
        EXPECT_EQ(precoercion, ToStdString(name)) << c.text;
    }
    // A refused tuple coercion undoes an earlier one the same way.
    expression.Parse("1, true");
    const char* strings[] = {"string", "string"};
    const char* mixed[] = {"string", "integer"};
    E().Coerce_Inspector_Tuple_Expression(expression.Handle(), strings, 2);
    EXPECT_THROW(E().Coerce_Inspector_Tuple_Expression(expression.Handle(), mixed, 2), OperationNotDefined);
    ConstData name;
    E().Type_Name_Of_Inspector_Expression(expression.Handle(), &name);
    EXPECT_EQ("( integer, boolean )", ToStdString(name));
    EXPECT_EQ(std::vector<std::string>{"1, True"}, expression.Values());
}

InspectorFingerprint FingerprintOf(TestExpression& expression) {
    InspectorFingerprint fingerprint{0, 0, 0, 0};
    for (const InspectorValue* value =
             E().First_Value_Of_Inspector_Expression_With_Fingerprint(expression.Handle(), &fingerprint);
         value; value = E().Next_Value_Of_Inspector_Expression_With_Fingerprint(expression.Handle(), &fingerprint)) {
    }
    return fingerprint;
}

TEST(EngineExpressionTest, ConstantExpressionsAreFingerprintableAndSeemUnchanged) {
    TestExpression expression(nullptr);
    expression.Parse("(1; 2) whose (it > 1)");
    expression.Coerce();
    InspectorFingerprint fingerprint = FingerprintOf(expression);
    EXPECT_NE(0u, fingerprint.path);
    EXPECT_TRUE(fingerprint.IsFingerprintable());
    EXPECT_TRUE(E().Inspector_Expression_Seems_Unchanged(expression.Handle(), &fingerprint));
    EXPECT_TRUE(E().Fingerprint_Seems_Unchanged(nullptr, &fingerprint));
    // Another text, another fingerprint.
    expression.Parse("(1; 2) whose (it > 0)");
    EXPECT_FALSE(E().Inspector_Expression_Seems_Unchanged(expression.Handle(), &fingerprint));
}

TEST(EngineExpressionTest, ExpressionsOnChangingSourcesNeverSeemUnchanged) {
    TestExpression expression(nullptr);
    for (const char* text : {"now", "exists folder \"c:\\\"", "delay 0"}) {
        expression.Parse(text);
        expression.Coerce();
        InspectorFingerprint fingerprint = FingerprintOf(expression);
        EXPECT_EQ(0u, fingerprint.path) << text;
        EXPECT_NE(0u, fingerprint.bits) << text;
        EXPECT_FALSE(fingerprint.IsFingerprintable()) << text;
        EXPECT_FALSE(E().Inspector_Expression_Seems_Unchanged(expression.Handle(), &fingerprint)) << text;
        EXPECT_FALSE(E().Fingerprint_Seems_Unchanged(nullptr, &fingerprint)) << text;
    }
}

TEST(EngineExpressionTest, ExpressionsOnSeveralThreadsAtOnce) {
    struct Worker {
        static DWORD WINAPI Run(void*) {
            try {
                for (int i = 0; i < 50; ++i)
                    if (Evaluate("(it * 3) of (1; 2; 3)") != "3|6|9")
                        return 1;
                return 0;
            } catch (...) {
                return 2;
            }
        }
    };
    HANDLE threads[4];
    for (HANDLE& thread : threads)
        thread = CreateThread(nullptr, 0, Worker::Run, nullptr, 0, nullptr);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(4, threads, TRUE, 60000));
    for (HANDLE thread : threads) {
        DWORD code = 99;
        GetExitCodeThread(thread, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(thread);
    }
}

TEST(EngineExpressionTest, FilesAndFolders) {
    TestFolder testFolder;
    const std::string folder = testFolder.Path().ToStdString();
    MakeTestFolder(testFolder / "sub");
    WriteTestFile(testFolder / "a.txt", "hello");
    std::string f = "folder \"" + folder + "\"";
    EXPECT_EQ("a.txt", Evaluate("names of files of " + f));
    EXPECT_EQ("sub", Evaluate("names of folders of " + f));
    EXPECT_EQ("5", Evaluate("size of file \"a.txt\" of " + f));
    EXPECT_EQ(folder + "\\a.txt", Evaluate("pathname of file \"a.txt\" of " + f));
    EXPECT_EQ(folder, Evaluate("pathname of parent folder of file \"" + folder + "\\a.txt\""));
    EXPECT_EQ("True", Evaluate("exists file \"a.txt\" of " + f));
    EXPECT_EQ("False", Evaluate("exists file \"b.txt\" of " + f));
    EXPECT_EQ("False", Evaluate("exists file \"sub\" of " + f));
    EXPECT_EQ("True", Evaluate("exists folder \"sub\" of " + f));
    EXPECT_EQ("1", Evaluate("number of files whose (name of it ends with \".txt\") of " + f));
    EXPECT_THROW(Evaluate("file \"b.txt\" of " + f), ArgumentDoesNotExist);
}

TEST(EngineVersionTest, TheVersionResourceNamesTheRequiredVersionAndAModule) {
    char path[MAX_PATH];
    GetModuleFileNameA(static_cast<HMODULE>(EngineModule::Instance().module), path, MAX_PATH);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    ASSERT_NE(0u, size);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data.data()));
    char* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\FileVersion", reinterpret_cast<void**>(&value),
                               &length));
    EXPECT_STREQ("8.0.584.0", value);
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040904b0\\ModuleName", reinterpret_cast<void**>(&value),
                               &length));
    EXPECT_STREQ("Engine", value);
}
} // namespace
