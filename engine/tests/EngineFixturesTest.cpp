// The loader's fixtures hold what their names promise.
#include "EngineHarness.h"

#include "foundation/Windows.h"

#include <gtest/gtest.h>

namespace {
std::string FixtureRoot() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\') + 1) + "EngineFixtures\\";
}

// "FileVersion" and "ModuleName" of block 040904b0; "-" when absent.
std::string VersionText(const std::string& path, const char* name) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    if (!size)
        return "-";
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data()))
        return "-";
    char* value = nullptr;
    UINT length = 0;
    std::string key = std::string("\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueA(data.data(), key.c_str(), reinterpret_cast<void**>(&value), &length))
        return "-";
    return value;
}

int BoundNames(HMODULE module, const char* const* names, int count) {
    int bound = 0;
    for (int i = 0; i < count; ++i)
        if (GetProcAddress(module, names[i]))
            ++bound;
    return bound;
}

TEST(EngineFixturesTest, EngineFixtures) {
    struct Case {
        const char* path;
        const char* version;
        int functions;
        int typeFunctions;
    } cases[] = {
        {"wrong-version\\KVELib\\Engine.dll", "8.0.583.0", 20, 22},
        {"missing-function\\KVELib\\Engine.dll", "8.0.584.0", 19, 22},
        {"missing-type-function\\KVELib\\Engine.dll", "8.0.584.0", 20, 21},
    };
    for (const Case& c : cases) {
        std::string path = FixtureRoot() + c.path;
        EXPECT_EQ(c.version, VersionText(path, "FileVersion")) << c.path;
        EXPECT_EQ("Engine", VersionText(path, "ModuleName")) << c.path;
        HMODULE module = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_NE(nullptr, module) << c.path;
        EXPECT_EQ(c.functions, BoundNames(module, EngineFunctionNames, 20)) << c.path;
        EXPECT_EQ(c.typeFunctions, BoundNames(module, EngineTypeFunctionNames, 22)) << c.path;
        FreeLibrary(module);
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES,
              GetFileAttributesA((FixtureRoot() + "missing-engine\\KVELib\\Engine.dll").c_str()));
}

TEST(EngineFixturesTest, InspectorFixtures) {
    struct Case {
        const char* path;
        const char* version;
        const char* module;
        bool loads;
    } cases[] = {
        {"inspectors\\NoVersion.dll", "-", "-", true},
        {"inspectors\\NoModuleName.dll", "8.0.584.0", "-", true},
        {"inspectors\\OtherVersion.dll", "8.0.583.0", "OtherVersion", true},
        {"inspectors\\FailsToLoad.dll", "8.0.584.0", "FailsToLoad", false},
        {"inspectors\\KVESessionInspect.dll", "8.0.584.0", "SessionInspect", true},
        {"inspectors\\TwinA.dll", "8.0.584.0", "Twin", true},
        {"inspectors\\TwinB.dll", "8.0.584.0", "Twin", true},
        {"inspectors-lowercase\\kvesessioninspect.dll", "8.0.584.0", "SessionInspectLower", true},
    };
    for (const Case& c : cases) {
        std::string path = FixtureRoot() + c.path;
        EXPECT_EQ(c.version, VersionText(path, "FileVersion")) << c.path;
        EXPECT_EQ(c.module, VersionText(path, "ModuleName")) << c.path;
        HMODULE module = LoadLibraryA(path.c_str());
        EXPECT_EQ(c.loads, module != nullptr) << c.path;
        if (module)
            FreeLibrary(module);
    }
    DWORD attributes = GetFileAttributesA((FixtureRoot() + "inspectors\\Folder.dll").c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}
} // namespace
