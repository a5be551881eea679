#include "foundation/WindowsSettingIterator.h"

#include "foundation/RegistryKey.h"
#include "foundation/Windows.h"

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
    if (!current.DeleteKey())
        return false;
    if (!singleSetting)
        --index;
    return true;
}

} // namespace WindowsPlatform
