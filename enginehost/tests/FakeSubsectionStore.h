#pragma once
// A SubsectionStore over a map of texts, for code that reads settings.
#include "foundation/SubsectionStore.h"

#include <map>
#include <string>

class FakeSubsectionStore : public SubsectionStore {
public:
    std::map<std::string, std::string> values;

    std::string GetString(const char* name, bool* found) override {
        auto at = values.find(name);
        *found = at != values.end();
        return *found ? at->second : std::string();
    }
    bool SetString(const char* name, ConstData value) override {
        values[name] = std::string(value.begin, value.Size());
        return true;
    }
    bool SetStringUndated(const char* name, ConstData value) override { return SetString(name, value); }
    uint32_t GetUInt32(const char*, bool* found) override { return *found = false, 0; }
    bool SetUInt32(const char*, uint32_t) override { return false; }
    uint64_t GetUInt64(const char*, bool* found, unsigned) override { return *found = false, 0; }
    bool SetUInt64(const char*, uint64_t) override { return false; }
    int64_t GetInt64(const char*, bool* found, unsigned) override { return *found = false, 0; }
    bool SetInt64(const char*, int64_t) override { return false; }
    bool GetBool(const char*, bool* found) override { return *found = false, false; }
    bool SetBool(const char*, bool) override { return false; }
    FileLocation GetLocation(const char*, bool* found) override { return *found = false, FileLocation(); }
    bool SetLocation(const char*, const FileLocation&) override { return false; }
    bool FlushSubsection() override { return true; }
    bool FlushSetting(const char*) override { return true; }
    bool ClearEffectiveDates() override { return true; }
};
