// The editors include only their own headers and those their DEPS file
// allows, and only the colour scheme's storage reaches Win32.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path sourceFolder = KVE_EDITORS_SOURCE_DIR;

std::vector<std::string> AllowedPrefixes() {
    std::vector<std::string> prefixes{"editors/"};
    std::ifstream deps(sourceFolder / "DEPS");
    std::string line;
    while (std::getline(deps, line)) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            prefixes.push_back(line);
    }
    return prefixes;
}

bool IsWin32Header(const std::string& name) {
    static const char* headers[] = {
        "foundation/Windows.h", "windows.h", "winreg.h", "wingdi.h", "winuser.h", "winbase.h", "windef.h"};
    for (const char* header : headers)
        if (name == header)
            return true;
    return false;
}

TEST(EditorsLayering, IncludesFollowTheDependencyTable) {
    ASSERT_TRUE(std::filesystem::exists(sourceFolder / "DEPS")) << sourceFolder;
    const std::vector<std::string> allowed = AllowedPrefixes();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp")
            continue;
        ++files;
        std::string file = entry.path().filename().string();
        std::ifstream source(entry.path());
        std::string line;
        while (std::getline(source, line)) {
            if (line.rfind("#include", 0) != 0)
                continue;
            std::size_t open = line.find_first_of("\"<");
            std::size_t close = line.find_first_of("\">", open + 1);
            ASSERT_NE(std::string::npos, close) << file << ": " << line;
            std::string name = line.substr(open + 1, close - open - 1);
            if (IsWin32Header(name)) {
                EXPECT_EQ("ColorSchemeStorage.cpp", file) << file << " includes " << name;
                continue;
            }
            if (line[open] == '<')
                continue;
            bool permitted = false;
            for (const std::string& prefix : allowed)
                permitted = permitted || name.rfind(prefix, 0) == 0;
            EXPECT_TRUE(permitted) << file << " includes " << name;
        }
    }
    EXPECT_GT(files, 10);
}

} // namespace
