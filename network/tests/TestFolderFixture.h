#pragma once
// A fixture whose every test gets a fresh folder "<prefix>-<process id>" under
// the temporary folder, removed with all it holds when the test ends.
#include "foundation/FileLocation.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

class TestFolderFixture : public ::testing::Test {
protected:
    explicit TestFolderFixture(const char* prefix) : prefix(prefix) {}
    void SetUp() override {
        char name[64];
        snprintf(name, sizeof name, "%s-%lu", prefix, static_cast<unsigned long>(GetCurrentProcessId()));
        folder = TempFolder().Child(name);
        RemoveFolderTreeIfExists(folder);
        CreateFolder(folder);
    }
    void TearDown() override { RemoveFolderTreeIfExists(folder); }
    // The whole content of the file; empty when it cannot be read.
    static std::string Read(const FileLocation& location) {
        std::ifstream in(location.CStr(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    FileLocation folder;

private:
    const char* prefix;
};
