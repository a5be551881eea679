#pragma once
// A registry key of the test's own under HKEY_CURRENT_USER, removed with
// everything below it when the fixture goes.
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>

class TestRegistryKey : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::string("Software\\KorvaneTests\\") + std::to_string(GetCurrentProcessId()) + "\\" +
               info->test_suite_name() + "." + info->name();
        for (char& c : path)
            if (c == '/')
                c = '_';
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &key, nullptr));
        RegCloseKey(key);
    }
    void TearDown() override {
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        const std::string processKey = "Software\\KorvaneTests\\" + std::to_string(GetCurrentProcessId());
        RegDeleteKeyA(HKEY_CURRENT_USER, processKey.c_str());
        // The shared parent stays: test programs running at the same time
        // create their keys under it, and deleting it between their creation
        // of the parent and of the child fails them with ERROR_KEY_DELETED.
    }

    // path + "\" + relative
    std::string Sub(const std::string& relative) const { return relative.empty() ? path : path + "\\" + relative; }

    void SetRaw(const std::string& relative, const char* valueName, DWORD type, const void* data, DWORD size) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, Sub(relative).c_str(), 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, valueName, 0, type, static_cast<const BYTE*>(data), size));
        RegCloseKey(key);
    }

    // Reads a value as raw bytes; false when it is missing.
    bool GetRaw(const std::string& relative, const char* valueName, DWORD& type, std::string& data) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Sub(relative).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        DWORD size = 0;
        LONG code = RegQueryValueExA(key, valueName, nullptr, &type, nullptr, &size);
        if (code == ERROR_SUCCESS) {
            data.assign(size, '\0');
            code = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
            data.resize(size);
        }
        RegCloseKey(key);
        return code == ERROR_SUCCESS;
    }

    bool EnsureKey(const std::string& relative) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, Sub(relative).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    bool KeyExists(const std::string& relative) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, Sub(relative).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    std::string path;
};
