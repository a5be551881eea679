#pragma once
// A folder of a test's own under the temporary folder, removed with all that
// it holds when the test ends.
#include "foundation/FileLocation.h"

#include <string>

class TestFolder {
public:
    TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();

    const FileLocation& Path() const { return path; }
    FileLocation operator/(const char* name) const { return path.Child(name); }

private:
    FileLocation path;
};

// Makes a folder the process's current folder for its lifetime, then gives
// the previous one back.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const FileLocation& folder);
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;
    ~ScopedCurrentFolder();

private:
    std::string previous;
};

// Test helpers on raw Win32 calls, so that the code under test does not check itself.
void WriteTestFile(const FileLocation& location, const std::string& content);
std::string ReadTestFile(const FileLocation& location);
bool TestPathExists(const FileLocation& location);
uint32_t TestAttributes(const FileLocation& location);
void SetTestReadOnly(const FileLocation& location, bool readOnly);
void MakeTestFolder(const FileLocation& location);
// Makes link a symbolic link to the folder target. False when the platform
// cannot make one here (the calling test then skips).
bool MakeFolderLink(const FileLocation& link, const FileLocation& target);
