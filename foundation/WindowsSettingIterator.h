#pragma once
// Iteration over the settings of one subsection of the settings store. The
// virtual order of WSIInterface is shared with separately built modules and
// must not change.
#include "foundation/WindowsSetting.h"

#include <cstdint>
#include <string>

namespace WindowsPlatform {

class WSIInterface {
public:
    // Moves to the next setting; at end when there is none.
    virtual WSIInterface& Next() = 0;
    virtual bool AtEnd() = 0;
    // The current setting's name, valid while the iterator stands on it.
    virtual ConstData Name() = 0;
    // The current setting's value, read on first use; empty when absent.
    // Valid while the iterator stands on the setting.
    virtual ConstData Value() = 0;
    // Read on first use; NoEffectiveDate when absent.
    virtual Time EffectiveDate() = 0;
    virtual bool Exists() = 0;
    virtual bool IsDeleted() = 0;
    virtual bool DeleteEffectiveDate() = 0;
    // Deletes the current setting's key; the following Next reads the
    // sub-key that moved into its place. A key that the enumeration names
    // but that is not found under that name (its own name is not written in
    // the ANSI code page) stays where it is: the walk moves past it and the
    // answer is false, so a walk that deletes always ends.
    virtual bool DeleteKey() = 0;
    // A new iterator at the same position with the same cached state.
    virtual WSIInterface* Clone() = 0;
    // Destroys and frees the iterator.
    virtual void Release() = 0;
    virtual HKEY__* RootKey() = 0;
    virtual const char* SubsectionKeyPath() = 0;
    virtual bool IsSingleSetting() = 0;
    virtual int32_t Index() = 0;
    virtual WindowsSetting* Setting() = 0;
    virtual ~WSIInterface() {}
};

class WSIInternal : public WSIInterface {
public:
    // Over every setting of the subsection, standing on the first.
    WSIInternal(HKEY__* root, const std::string& subsectionKeyPath);
    // Over the one named setting; at end when it does not exist.
    WSIInternal(HKEY__* root, const std::string& subsectionKeyPath, ConstData name);

    WSIInterface& Next() override;
    bool AtEnd() override { return atEnd; }
    ConstData Name() override { return current.Name(); }
    ConstData Value() override { return current.Value(); }
    Time EffectiveDate() override { return current.EffectiveDate(); }
    bool Exists() override { return current.Exists(); }
    bool IsDeleted() override { return current.IsDeleted(); }
    bool DeleteEffectiveDate() override { return current.DeleteEffectiveDate(); }
    bool DeleteKey() override;
    WSIInterface* Clone() override { return new WSIInternal(*this); }
    void Release() override { delete this; }
    HKEY__* RootKey() override { return root; }
    const char* SubsectionKeyPath() override { return subsectionKeyPath.c_str(); }
    bool IsSingleSetting() override { return singleSetting; }
    int32_t Index() override { return index; }
    WindowsSetting* Setting() override { return &current; }
    ~WSIInternal() override {}

private:
    WSIInternal(const WSIInternal&) = default;
    // Whether the enumeration still gives the current setting's name at the
    // position before the next one to read.
    bool StillEnumeratedBefore();

    HKEY__* root;
    std::string subsectionKeyPath;
    bool singleSetting;
    bool atEnd;
    int32_t index; // sub-keys of the subsection consumed so far
    WindowsSetting current;
};

// The value that the store's iteration operations return: owns one iterator
// (null allowed); copies clone it, destruction releases it.
class WindowsSettingIterator {
public:
    WindowsSettingIterator() = default;
    explicit WindowsSettingIterator(WSIInterface* iterator) : iterator(iterator) {}
    WindowsSettingIterator(const WindowsSettingIterator& other)
        : iterator(other.iterator ? other.iterator->Clone() : nullptr) {}
    WindowsSettingIterator(WindowsSettingIterator&& other) noexcept : iterator(other.iterator) {
        other.iterator = nullptr;
    }
    WindowsSettingIterator& operator=(WindowsSettingIterator other) noexcept {
        WSIInterface* held = iterator;
        iterator = other.iterator;
        other.iterator = held;
        return *this;
    }
    ~WindowsSettingIterator() {
        if (iterator)
            iterator->Release();
    }

    WSIInterface* Get() const { return iterator; }
    WSIInterface* operator->() const { return iterator; }
    // A null iterator is at end.
    bool AtEnd() const { return !iterator || iterator->AtEnd(); }

private:
    WSIInterface* iterator = nullptr;
};

} // namespace WindowsPlatform
