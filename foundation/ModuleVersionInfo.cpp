#include "foundation/ModuleVersionInfo.h"

#include "foundation/Windows.h"

#include <cstring>
#include <vector>

namespace {

const DWORD bufferSize = 10240;
const char* const blockPrefix = "\\StringFileInfo\\040904b0\\";

// The value's text without trailing NUL bytes; false when it is missing.
bool QueryText(std::vector<char>& resource, const char* name, std::string& text) {
    std::string query = std::string(blockPrefix) + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(resource.data(), query.c_str(), &value, &length) || !value)
        return false;
    const char* begin = static_cast<const char*>(value);
    // VerQueryValueA counts characters; the text never runs past the buffer.
    const char* limit = resource.data() + resource.size();
    if (begin < resource.data() || begin >= limit)
        return false;
    size_t available = static_cast<size_t>(limit - begin);
    size_t size = length < available ? length : available;
    while (size > 0 && begin[size - 1] == '\0')
        --size;
    text.assign(begin, size);
    return true;
}

} // namespace

bool ReadModuleVersionInfo(const char* filePath, DottedVersion& fileVersion, Stringy& moduleName, bool& compatible) {
    compatible = false;
    try {
        DWORD handle = 0;
        DWORD size = GetFileVersionInfoSizeA(filePath, &handle);
        if (size == 0 || size >= bufferSize)
            return false;
        std::vector<char> resource(bufferSize);
        if (!GetFileVersionInfoA(filePath, 0, bufferSize, resource.data()))
            return false;

        std::string versionText;
        if (!QueryText(resource, "FileVersion", versionText))
            return false;
        // An unparsable text gives 0.0.0.0 with four parts, which no required
        // version equals.
        DottedVersion version = ParseDottedVersion(versionText.data(), versionText.size(), nullptr);
        if (version.count != 4)
            return false;
        fileVersion = version;

        std::string name;
        if (!QueryText(resource, "ModuleName", name))
            return false;
        moduleName = Stringy(name.data(), static_cast<uint32_t>(name.size()));

        std::string mark;
        if (QueryText(resource, "ClientCompatibleInspector", mark))
            compatible = mark == "Yes";
        return true;
    } catch (...) {
        return false;
    }
}
