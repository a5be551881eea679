#pragma once
// KVESubsectionSettings: the SubsectionStore of one subsection of a
// SettingStore, and the process-wide front ends of the client's "Client" and
// "CustomSites" subsections.
#include "foundation/SettingStore.h"
#include "foundation/SubsectionStore.h"
#include "foundation/WindowsSettingIterator.h"

// Forwards to the store (not owned) with its subsection, a range over static
// text. Holds no open registry key.
template <class Store> class KVESubsectionSettings : public SubsectionStore {
public:
    KVESubsectionSettings(Store& store, ConstData subsection) : store(&store), subsection(subsection) {}

    std::string GetString(const char* name, bool* found) override;
    bool SetString(const char* name, ConstData value) override;
    bool SetStringUndated(const char* name, ConstData value) override;
    uint32_t GetUInt32(const char* name, bool* found) override;
    bool SetUInt32(const char* name, uint32_t value) override;
    uint64_t GetUInt64(const char* name, bool* found, unsigned options) override;
    bool SetUInt64(const char* name, uint64_t value) override;
    int64_t GetInt64(const char* name, bool* found, unsigned options) override;
    bool SetInt64(const char* name, int64_t value) override;
    bool GetBool(const char* name, bool* found) override;
    bool SetBool(const char* name, bool value) override;
    FileLocation GetLocation(const char* name, bool* found) override;
    bool SetLocation(const char* name, const FileLocation& location) override;
    bool FlushSubsection() override;
    bool FlushSetting(const char* name) override;
    bool ClearEffectiveDates() override;

private:
    // The live value of the setting; false when it is absent or deleted.
    bool Find(const char* name, std::string& value);

    Store* store;
    ConstData subsection;
};

using ClientSubsectionSettings = KVESubsectionSettings<SettingStore<WindowsPlatform::WindowsSettingIterator>>;
extern template class KVESubsectionSettings<SettingStore<WindowsPlatform::WindowsSettingIterator>>;

// Over ClientSettingStore; built on first use, destroyed at exit.
ClientSubsectionSettings& ClientSettings();
ClientSubsectionSettings& CustomSitesSettings();
