#include "foundation/RegistryControlledLogWriter.h"

#include "foundation/DateTime.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/Time.h"
#include "foundation/TimeZone.h"
#include "foundation/Windows.h"

RegistryKeyWatch::RegistryKeyWatch(RegistryKey key)
    : key(std::move(key)), filter(REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET) {
    changed.Set();
}

RegistryKeyWatch::RegistryKeyWatch(RegistryKey key, bool watchSubtree, uint32_t filter)
    : key(std::move(key)), watchSubtree(watchSubtree), filter(filter) {
    changed.Set();
}

bool RegistryKeyWatch::HasChanged() const {
    return changed.Wait(0);
}

void RegistryKeyWatch::Rearm() {
    changed.Reset();
    try {
        NotifyRegistryChange(key.Get(), watchSubtree, filter, changed.Handle(), true);
    } catch (...) {
        changed.Set();
        throw;
    }
}

RegistryControlledLogWriter::RegistryControlledLogWriter(RegistryHandle root, const std::string& keyPath,
                                                         const std::string& filePathValue,
                                                         const std::string& enableValue,
                                                         const std::string& categoriesValue,
                                                         const std::set<std::string>& defaultCategories)
    : watch(CreateRegistryKey(root, keyPath.c_str(), 0, KEY_ALL_ACCESS).key), root(root), keyPath(keyPath),
      filePathValue(filePathValue), enableValue(enableValue), categoriesValue(categoriesValue),
      defaultCategories(defaultCategories) {}

void RegistryControlledLogWriter::Refresh() {
    if (!watch.HasChanged())
        return;
    // Armed before reading, so that a change made while the values are read
    // signals the watch again instead of being lost.
    watch.Rearm();
    filePath = ReadRegistryStringWithDefault(root, keyPath.c_str(), filePathValue.c_str(), "");
    enabledCategories = ReadRegistryStringWithDefault(root, keyPath.c_str(), categoriesValue.c_str(), "");
    uint32_t enabledByDefault = filePath.empty() ? 0 : 1;
    enabled = ReadRegistryDwordAt(root, keyPath.c_str(), enableValue.c_str(), enabledByDefault) != 0;
}

bool RegistryControlledLogWriter::IsEnabled(const std::string& category) {
    Refresh();
    if (!enabled || filePath.empty())
        return false;
    if (category == "critical" && defaultCategories.count("critical"))
        return true;
    if (enabledCategories.empty())
        return defaultCategories.count(category) != 0;
    if (enabledCategories == "all")
        return true;
    return (";" + enabledCategories + ";").find(";" + category + ";") != std::string::npos;
}

std::string RegistryControlledLogWriter::FormatLine(const std::string&, const std::string& text) {
    FixedText<31> stamp = FormatTime(CurrentTime(), LocalZoneOffset());
    return std::string(stamp.CStr(), stamp.Length()) + " -- " + text;
}

void RegistryControlledLogWriter::Write(const std::vector<std::string>& lines) {
    Refresh();
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    WindowsPlatform::FileWritingPath file(FileLocation(filePath.c_str()),
                                          WindowsPlatform::FileWritingPath::OpenOrCreateRequest());
    FileWriter writer(file, file.Size());
    writer.Write(text.data(), text.data() + text.size());
    file.Close();
}
