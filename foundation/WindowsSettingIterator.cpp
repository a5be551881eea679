#include "foundation/WindowsSettingIterator.h"

#include "foundation/RegistryKey.h"
#include "foundation/Windows.h"

#include <cstring>

namespace WindowsPlatform {

WSIInternal::WSIInternal(HKEY__* root, const std::string& subsectionKeyPath)
    : root(root), subsectionKeyPath(subsectionKeyPath), singleSetting(false), atEnd(false), index(0),
      current(root, subsectionKeyPath, ConstData()) {
    Next();
}

WSIInternal::WSIInternal(HKEY__* root, const std::string& subsectionKeyPath, ConstData name)
    : root(root), subsectionKeyPath(subsectionKeyPath), singleSetting(true), atEnd(false), index(0),
      current(root, subsectionKeyPath, name) {
    atEnd = !current.Exists();
}

WSIInterface& WSIInternal::Next() {
    if (singleSetting || atEnd) {
        atEnd = true;
        return *this;
    }
    try {
        RegistryKey subsection;
        if (TryOpenRegistryKey(root, subsectionKeyPath.c_str(), subsection, KEY_READ) != ERROR_SUCCESS) {
            atEnd = true;
            return *this;
        }
        RegistrySubkeyInfo info;
        if (index < 0 || TryEnumRegistrySubkey(subsection.Get(), static_cast<uint32_t>(index), info) != ERROR_SUCCESS) {
            atEnd = true;
            return *this;
        }
        current = WindowsSetting(root, subsectionKeyPath, ConstData(info.name.data(), info.name.size()));
        ++index;
    } catch (...) {
        atEnd = true;
    }
    return *this;
}

bool WSIInternal::DeleteKey() {
    bool found = false;
    if (!current.DeleteKey(found))
        return false;
    if (singleSetting)
        return true;
    if (!found && StillEnumeratedBefore()) {
        // Nothing under the name the enumeration gave: the key is still there.
        return false;
    }
    // Removed (here or meanwhile elsewhere): the next key moved into its place.
    --index;
    return true;
}

bool WSIInternal::StillEnumeratedBefore() {
    if (index <= 0)
        return false;
    try {
        RegistryKey subsection;
        if (TryOpenRegistryKey(root, subsectionKeyPath.c_str(), subsection, KEY_READ) != ERROR_SUCCESS)
            return false;
        RegistrySubkeyInfo info;
        if (TryEnumRegistrySubkey(subsection.Get(), static_cast<uint32_t>(index - 1), info) != ERROR_SUCCESS)
            return false;
        ConstData name = current.Name();
        return info.name.size() == name.Size() && std::memcmp(info.name.data(), name.begin, name.Size()) == 0;
    } catch (...) {
        return false;
    }
}

} // namespace WindowsPlatform
