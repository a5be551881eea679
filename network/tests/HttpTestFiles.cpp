#include "HttpTestFiles.h"

#include "foundation/Windows.h"

#include <cstdio>

std::string ReadWholeFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "<missing>";
    std::string bytes;
    char buffer[4096];
    for (size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, count);
    std::fclose(file);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

TestFolder::TestFolder() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    static unsigned counter = 0;
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%shttp-test-%lu-%u", temp, static_cast<unsigned long>(GetCurrentProcessId()),
                  ++counter);
    path = name;
    CreateDirectoryA(path.c_str(), nullptr);
}

TestFolder::~TestFolder() {
    for (const std::string& name : Names())
        DeleteFileA(File(name.c_str()).c_str());
    RemoveDirectoryA(path.c_str());
}

std::vector<std::string> TestFolder::Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return names;
}
