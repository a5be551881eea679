#pragma once
// A folder of a test's own under the temporary folder, removed with all that
// it holds when the test ends.
#include "foundation/FileLocation.h"

#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();

    const FileLocation& Path() const { return path; }
    FileLocation operator/(const char* name) const { return path.Child(name); }
    // The path of a name in the folder, as text.
    std::string File(const char* name) const { return path.ToStdString() + "\\" + name; }
    // The names of the entries of the folder, in the order they are found.
    std::vector<std::string> Names() const;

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
// WriteTestFile replaces the file with the bytes (a failure fails the test);
// ReadTestFile gives the file's bytes, "<missing>" when it cannot be read.
// Each also takes the path as text.
void WriteTestFile(const FileLocation& location, const std::string& content);
void WriteTestFile(const std::string& path, const std::string& content);
inline void WriteTestFile(const char* path, const std::string& content) {
    WriteTestFile(FileLocation(path), content);
}
std::string ReadTestFile(const FileLocation& location);
std::string ReadTestFile(const std::string& path);
inline std::string ReadTestFile(const char* path) {
    return ReadTestFile(FileLocation(path));
}
bool TestPathExists(const FileLocation& location);
bool TestPathExists(const std::string& path);
inline bool TestPathExists(const char* path) {
    return TestPathExists(FileLocation(path));
}
uint32_t TestAttributes(const FileLocation& location);
void SetTestReadOnly(const FileLocation& location, bool readOnly);
void MakeTestFolder(const FileLocation& location);
// Makes link a symbolic link to the folder target. False when the platform
// cannot make one here (the calling test then skips).
bool MakeFolderLink(const FileLocation& link, const FileLocation& target);
// Removes a link that MakeFolderLink made, leaving its target; for a link in
// a folder that a TestFolder does not remove.
void RemoveFolderLink(const FileLocation& link);
