#pragma once
// Files and folders of the HTTP tests, on raw C and Win32 calls.
#include <string>
#include <vector>

// The file's bytes ("<missing>" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// A folder of its own under the temp folder, removed with its files.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    const std::string& Path() const { return path; }
    std::string File(const char* name) const { return path + "\\" + name; }
    // The names of the files in the folder.
    std::vector<std::string> Names() const;

private:
    std::string path;
};
