#include "foundation/KVESubsectionSettings.h"

#include "foundation/FixedText.h"
#include "foundation/Numerals.h"
#include "foundation/WindowsSettingStore.h"

// Numbers are written with at least one digit: the number texts write 0 with
// no digits, which would read back as no number at all.
namespace {
const unsigned atLeastOneDigit = 1;
}

template <class Store> bool KVESubsectionSettings<Store>::Find(const char* name, std::string& value) {
    WindowsPlatform::WindowsSettingIterator it = store->FindSetting(subsection, ConstData(name));
    if (it.AtEnd() || it->IsDeleted())
        return false;
    value = ToStdString(it->Value());
    return true;
}

template <class Store> std::string KVESubsectionSettings<Store>::GetString(const char* name, bool* found) {
    std::string value;
    *found = Find(name, value);
    if (!*found)
        value.clear();
    return value;
}

template <class Store> bool KVESubsectionSettings<Store>::SetString(const char* name, ConstData value) {
    return store->WriteDated(subsection, ConstData(name), value, CurrentTime(), nullptr);
}

template <class Store> bool KVESubsectionSettings<Store>::SetStringUndated(const char* name, ConstData value) {
    return store->WriteValueOnly(subsection, ConstData(name), value);
}

template <class Store> uint32_t KVESubsectionSettings<Store>::GetUInt32(const char* name, bool* found) {
    std::string text;
    uint32_t value = 0;
    *found =
        Find(name, text) && ParseDecimalNumeral32(ConstData(text.data(), text.size()), value) == NumeralCode::Success;
    return *found ? value : 0;
}

template <class Store> bool KVESubsectionSettings<Store>::SetUInt32(const char* name, uint32_t value) {
    return SetString(name, DecimalText(value, atLeastOneDigit).Range());
}

template <class Store> uint64_t KVESubsectionSettings<Store>::GetUInt64(const char* name, bool* found, unsigned) {
    std::string text;
    uint64_t value = 0;
    *found =
        Find(name, text) && ParseDecimalNumeral(ConstData(text.data(), text.size()), value) == NumeralCode::Success;
    return *found ? value : 0;
}

template <class Store> bool KVESubsectionSettings<Store>::SetUInt64(const char* name, uint64_t value) {
    return SetString(name, DecimalText64(value, atLeastOneDigit).Range());
}

template <class Store> int64_t KVESubsectionSettings<Store>::GetInt64(const char* name, bool* found, unsigned options) {
    std::string text;
    *found = false;
    if (!Find(name, text))
        return 0;
    const ConstData range(text.data(), text.size());
    int64_t value = 0;
    if (ParseSignedDecimalNumeral(range, value) == NumeralCode::Success) {
        *found = true;
        return value;
    }
    uint64_t unsignedValue = 0;
    if ((options & AcceptUnsignedInt64) && ParseDecimalNumeral(range, unsignedValue) == NumeralCode::Success) {
        *found = true;
        return static_cast<int64_t>(unsignedValue);
    }
    return 0;
}

template <class Store> bool KVESubsectionSettings<Store>::SetInt64(const char* name, int64_t value) {
    return SetString(name, SignedDecimalText64(value, atLeastOneDigit).Range());
}

template <class Store> bool KVESubsectionSettings<Store>::GetBool(const char* name, bool* found) {
    uint32_t value = GetUInt32(name, found);
    if (*found && value > 1)
        *found = false;
    return *found && value == 1;
}

template <class Store> bool KVESubsectionSettings<Store>::SetBool(const char* name, bool value) {
    return SetUInt32(name, value ? 1 : 0);
}

template <class Store> FileLocation KVESubsectionSettings<Store>::GetLocation(const char* name, bool* found) {
    std::string text;
    *found = Find(name, text);
    if (!*found)
        return FileLocation();
    return FileLocation(text.data(), text.size());
}

template <class Store> bool KVESubsectionSettings<Store>::SetLocation(const char* name, const FileLocation& location) {
    return SetString(name, location.ToConstData());
}

template <class Store> bool KVESubsectionSettings<Store>::FlushSubsection() {
    return store->FlushSubsection(subsection);
}

template <class Store> bool KVESubsectionSettings<Store>::FlushSetting(const char* name) {
    return store->FlushSetting(subsection, ConstData(name));
}

template <class Store> bool KVESubsectionSettings<Store>::ClearEffectiveDates() {
    return store->ClearEffectiveDates(subsection);
}

template class KVESubsectionSettings<SettingStore<WindowsPlatform::WindowsSettingIterator>>;

ClientSubsectionSettings& ClientSettings() {
    static ClientSubsectionSettings settings(ClientSettingStore(), ConstData("Client"));
    return settings;
}

ClientSubsectionSettings& CustomSitesSettings() {
    static ClientSubsectionSettings settings(ClientSettingStore(), ConstData("CustomSites"));
    return settings;
}
