// The loader against the engine branch's fixtures: engines and inspector
// libraries for every error path, in bin\EngineFixtures.
#include "enginehost/EngineLoader.h"

#include "EngineTesting.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "foundation/WellKnownLocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> messages;

void CollectMessage(const char* text) {
    messages.push_back(text);
}

FileLocation Fixture(const char* relative) {
    return FileLocation((ExecutableFolder().ToStdString() + "\\EngineFixtures\\" + relative).c_str());
}

template <class Table> bool AllNull(const Table& table) {
    const char* bytes = reinterpret_cast<const char*>(&table);
    return std::all_of(bytes, bytes + sizeof table, [](char byte) { return byte == 0; });
}

class EngineLoaderFixturesTest : public testing::Test {
protected:
    void SetUp() override { messages.clear(); }
    void TearDown() override { RequireEngine(); }
};

TEST_F(EngineLoaderFixturesTest, EachBadEngineGivesItsMessage) {
    const std::string hint = "\n\nPlease verify correct installation of Korvane.";
    struct Case {
        const char* engine;
        std::string message;
    } cases[] = {
        {"missing-engine\\KVELib\\Engine.dll", "Cannot locate 'Engine.dll'." + hint},
        {"wrong-version\\KVELib\\Engine.dll", "Invalid 'Engine.dll'." + hint},
        {"missing-function\\KVELib\\Engine.dll", "Corrupt or incompatible 'Engine.dll'" + hint},
    };
    for (const Case& c : cases) {
        messages.clear();
        size_t before = InspectorLibraryRegistry::Instance().Count();
        EXPECT_FALSE(CheckAndBindEngine(Fixture(c.engine), CollectMessage)) << c.engine;
        EXPECT_EQ(std::vector<std::string>{c.message}, messages) << c.engine;
        EXPECT_EQ(before, InspectorLibraryRegistry::Instance().Count()) << c.engine;
    }
}

// The engine without one of the twenty names: the nineteen it has were found,
// and none of their addresses survives the freed module.
TEST_F(EngineLoaderFixturesTest, EngineLackingOneNameLeavesNoAddress) {
    ASSERT_TRUE(CheckAndBindEngine(TestEnginePath(), nullptr));
    EXPECT_FALSE(BindEngineApi(Fixture("missing-function\\KVELib\\Engine.dll"), "Engine"));
    EXPECT_FALSE(EngineApiIsBound());
    EXPECT_TRUE(AllNull(EngineApi));
}

TEST_F(EngineLoaderFixturesTest, EngineLackingOneTypeNameIsFreed) {
    EXPECT_FALSE(BindEngineTypeApi(Fixture("missing-type-function\\KVELib\\Engine.dll")));
    EXPECT_TRUE(AllNull(EngineTypeApi));
    EXPECT_TRUE(BindEngineTypeApi(TestEnginePath()));
    EXPECT_FALSE(AllNull(EngineTypeApi));
}

TEST_F(EngineLoaderFixturesTest, InspectorFolderReportsEveryBadLibraryAndLoadsTheRest) {
    FileLocation folder = Fixture("inspectors");
    std::string path = folder.ToStdString() + "\\";
    InspectorLibraryRegistry& registry = InspectorLibraryRegistry::Instance();
    size_t before = registry.Count();
    LoadInspectorLibraries(folder, CollectMessage);

    std::vector<std::string> expected = {
        "'" + path + "NoVersion.dll'\nis not a valid Inspector Library.",
        "'" + path + "NoModuleName.dll'\nis not a valid Inspector Library.",
        "'" + path + "OtherVersion.dll'\nis not compatible with this version of engine.dll.",
        "Windows failed to load inspector library '" + path + "FailsToLoad.dll'",
    };
    std::sort(expected.begin(), expected.end());
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(expected, messages);

    // The twins only; the session inspector and the folder are skipped.
    ASSERT_EQ(before + 2, registry.Count());
    Windows::ModuleHandle first = registry.ModuleAt(static_cast<uint32_t>(before));
    EXPECT_EQ(first, registry.FindByName("Twin", 4));
    EXPECT_NE(first, registry.ModuleAt(static_cast<uint32_t>(before + 1)));
}

TEST_F(EngineLoaderFixturesTest, SessionInspectorNameInOtherLettersIsLoaded) {
    size_t before = InspectorLibraryRegistry::Instance().Count();
    LoadInspectorLibraries(Fixture("inspectors-lowercase"), CollectMessage);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(before + 1, InspectorLibraryRegistry::Instance().Count());
}

} // namespace
