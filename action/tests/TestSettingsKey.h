#pragma once
// A settings store key of the test's own, for the commands that write client
// settings: built beside another fixture, it creates its key when asked and
// removes it with everything below it.
#include "foundation/Windows.h"
#include "foundation/WindowsSettingStore.h"
#include "foundation/tests/TestRegistryKey.h"

#include <memory>
#include <string>

class TestSettingsKey : public TestRegistryKey {
public:
    // Creates the key and a store over its sub-key "Settings".
    void Create() {
        SetUp();
        store.reset(new WindowsPlatform::WindowsSettingStore(HKEY_CURRENT_USER, Sub("Settings")));
    }
    void Remove() { TearDown(); }
    WindowsPlatform::WindowsSettingStore* Store() { return store.get(); }

    // The "value" of a setting up to its first NUL, or "<none>".
    std::string Value(const std::string& subsection, const std::string& name) {
        std::string data;
        if (!Read(subsection, name, "value", data))
            return "<none>";
        return std::string(data.c_str());
    }
    bool HasDate(const std::string& subsection, const std::string& name) {
        std::string data;
        return Read(subsection, name, "effective date", data);
    }
    void TestBody() override {}

private:
    bool Read(const std::string& subsection, const std::string& name, const char* valueName, std::string& data) {
        DWORD type = 0;
        return GetRaw("Settings\\" + subsection + "\\" + name, valueName, type, data);
    }

    std::unique_ptr<WindowsPlatform::WindowsSettingStore> store;
};
