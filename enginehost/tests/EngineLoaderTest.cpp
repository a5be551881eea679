#include "enginehost/EngineLoader.h"

#include "EngineTesting.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> messages;

void CollectMessage(const char* text) {
    messages.push_back(text);
}

class EngineLoaderTest : public testing::Test {
protected:
    void SetUp() override { messages.clear(); }
    // Failing binds clear EngineApi: bind the real engine again for the
    // tests that follow.
    void TearDown() override { RequireEngine(); }

    static void CopyTestFile(const FileLocation& from, const FileLocation& to) {
        ASSERT_TRUE(CopyFileA(from.CStr(), to.CStr(), FALSE)) << from.CStr();
    }

    TestFolder folder;
};

bool AllEntriesNull(const EngineFunctions& table) {
    const char* bytes = reinterpret_cast<const char*>(&table);
    for (size_t i = 0; i < sizeof table; ++i) {
        if (bytes[i])
            return false;
    }
    return true;
}

TEST_F(EngineLoaderTest, BindsTheStandInAndRegistersItUnderItsModuleName) {
    size_t before = InspectorLibraryRegistry::Instance().Count();
    ASSERT_TRUE(CheckAndBindEngine(TestEnginePath(), CollectMessage));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(EngineApiIsBound());
    ASSERT_EQ(before + 1, InspectorLibraryRegistry::Instance().Count());
    Windows::ModuleHandle module = InspectorLibraryRegistry::Instance().ModuleAt(static_cast<uint32_t>(before));
    EXPECT_NE(nullptr, module);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "Create_New_Inspector_Expression")),
              reinterpret_cast<void*>(EngineApi.Create_New_Inspector_Expression));
    EXPECT_NE(nullptr, InspectorLibraryRegistry::Instance().FindByName("Engine", 6));
}

TEST_F(EngineLoaderTest, EveryFailureGivesItsOneMessage) {
    WriteTestFile(folder / "Engine.dll", "not a library");
    // A library with the right version resource but none of the functions.
    CopyTestFile(TestInspectorFolder().Child("KVETestInspectors.dll"), folder / "Unbound.dll");

    struct Case {
        FileLocation path;
        const char* message;
    } cases[] = {
        {folder / "Missing.dll", "Cannot locate 'Engine.dll'.\n\nPlease verify correct installation of Korvane."},
        {folder / "Engine.dll", "Invalid 'Engine.dll'.\n\nPlease verify correct installation of Korvane."},
        {folder / "Unbound.dll",
         "Corrupt or incompatible 'Engine.dll'\n\nPlease verify correct installation of Korvane."},
    };
    for (const Case& c : cases) {
        messages.clear();
        EXPECT_FALSE(CheckAndBindEngine(c.path, CollectMessage)) << c.path.CStr();
        ASSERT_EQ(1u, messages.size()) << c.path.CStr();
        EXPECT_EQ(c.message, messages[0]);
        EXPECT_FALSE(CheckAndBindEngine(c.path, nullptr));
    }
}

TEST_F(EngineLoaderTest, FailedBindLeavesNoAddressBehind) {
    ASSERT_TRUE(BindEngineApi(TestEnginePath(), "Engine"));
    ASSERT_FALSE(AllEntriesNull(EngineApi));
    size_t before = InspectorLibraryRegistry::Instance().Count();
    EXPECT_FALSE(BindEngineApi(TestInspectorFolder().Child("KVETestInspectors.dll"), "Unbound"));
    EXPECT_FALSE(EngineApiIsBound());
    EXPECT_TRUE(AllEntriesNull(EngineApi));
    EXPECT_EQ(before, InspectorLibraryRegistry::Instance().Count());
}

TEST_F(EngineLoaderTest, InspectorFolderSkipsAndReports) {
    FileLocation inspectors = folder / "Inspectors";
    MakeTestFolder(inspectors);
    MakeTestFolder(inspectors.Child("Folder.dll"));
    WriteTestFile(inspectors.Child("KVESessionInspect.dll"), "never examined");
    WriteTestFile(inspectors.Child("Broken.dll"), "no version resource");
    WriteTestFile(inspectors.Child("Other.txt"), "not a library name");
    // Two copies of one library: both registered, the first loaded is found.
    CopyTestFile(TestEnginePath(), inspectors.Child("CopyA.dll"));
    CopyTestFile(TestEnginePath(), inspectors.Child("CopyB.dll"));

    size_t before = InspectorLibraryRegistry::Instance().Count();
    LoadInspectorLibraries(inspectors, CollectMessage);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("'" + inspectors.ToStdString() + "\\Broken.dll'\nis not a valid Inspector Library.", messages[0]);
    InspectorLibraryRegistry& registry = InspectorLibraryRegistry::Instance();
    ASSERT_EQ(before + 2, registry.Count());
    Windows::ModuleHandle first = registry.ModuleAt(static_cast<uint32_t>(before));
    EXPECT_NE(first, registry.ModuleAt(static_cast<uint32_t>(before + 1)));
    EXPECT_EQ(nullptr, registry.ModuleAt(static_cast<uint32_t>(registry.Count())));
}

TEST_F(EngineLoaderTest, SessionInspectorNameInOtherCaseIsExamined) {
    FileLocation inspectors = folder / "Inspectors";
    MakeTestFolder(inspectors);
    WriteTestFile(inspectors.Child("kvesessioninspect.dll"), "examined");
    LoadInspectorLibraries(inspectors, CollectMessage);
    ASSERT_EQ(1u, messages.size());
    EXPECT_NE(std::string::npos, messages[0].find("is not a valid Inspector Library."));
}

TEST_F(EngineLoaderTest, EmptyOrMissingFolderLoadsNothing) {
    size_t before = InspectorLibraryRegistry::Instance().Count();
    LoadInspectorLibraries(folder.Path(), CollectMessage);
    LoadInspectorLibraries(folder / "Missing", CollectMessage);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(before, InspectorLibraryRegistry::Instance().Count());
}

TEST_F(EngineLoaderTest, TypeRegistryBindsFromTheEngineAndFailsElsewhere) {
    ASSERT_TRUE(BindEngineTypeApi(TestEnginePath()));
    ASSERT_NE(nullptr, EngineTypeApi.LoadedInspectorDictionary);
    TypeRegistry* registry = EngineTypeApi.LoadedInspectorDictionary();
    ConstData name = EngineTypeApi.TypeName(EngineTypeApi.IntegerType(registry, false));
    EXPECT_EQ("integer", std::string(name.begin, name.end));

    EXPECT_FALSE(BindEngineTypeApi(TestInspectorFolder().Child("KVETestInspectors.dll")));
    EXPECT_EQ(nullptr, EngineTypeApi.LoadedInspectorDictionary);
    EXPECT_FALSE(BindEngineTypeApi(folder / "Missing.dll"));
}

TEST(FileTypeExtensions, DllIsTypeEight) {
    EXPECT_EQ(8, DllFileType());
    EXPECT_STREQ(".dll", FileExtensionOfType(DllFileType()));
    EXPECT_STREQ(".htm", FileExtensionOfType(4));
    EXPECT_STREQ(".snm", FileExtensionOfType(1));
}

TEST(InspectorLibraryRegistry, FindsByExactNameAndIndex) {
    InspectorLibraryRegistry registry;
    Windows::ModuleHandle a = reinterpret_cast<Windows::ModuleHandle>(0x1000);
    Windows::ModuleHandle b = reinterpret_cast<Windows::ModuleHandle>(0x2000);
    registry.Add(a, "Lib");
    registry.Add(b, "Lib");
    registry.Add(b, "Other");
    EXPECT_EQ(a, registry.FindByName("Lib", 3));
    EXPECT_EQ(nullptr, registry.FindByName("lib", 3));
    EXPECT_EQ(nullptr, registry.FindByName("Li", 2));
    EXPECT_EQ(b, registry.FindByName("Other", 5));
    EXPECT_EQ(b, registry.ModuleAt(1));
    EXPECT_EQ(nullptr, registry.ModuleAt(3));
}

} // namespace
