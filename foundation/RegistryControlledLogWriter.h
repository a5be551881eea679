#pragma once
// A log writer whose file and categories come from registry values that are
// consulted before each decision, and the key watch that tells it when to
// read them again.
#include "foundation/Event.h"
#include "foundation/LogManager.h"
#include "foundation/RegistryKey.h"

#include <set>
#include <string>
#include <vector>

// An open registry key with an armed change notification (values and
// sub-key names of the key itself, not of its subtree). The event is
// manual-reset and starts signalled, so the first check reports a change.
class RegistryKeyWatch {
public:
    explicit RegistryKeyWatch(RegistryKey key);
    // Watches the key (and its sub-keys when watchSubtree is set) for the
    // changes of the REG_NOTIFY_CHANGE_* filter words.
    RegistryKeyWatch(RegistryKey key, bool watchSubtree, uint32_t filter);

    // The event is signalled: the key changed since the last Rearm, or was
    // never armed.
    bool HasChanged() const;
    // Resets the event and asks for the next change to signal it; a failure
    // sets the event again, so the next check retries, and throws
    // Windows::Error.
    void Rearm();

private:
    RegistryKey key;
    bool watchSubtree = false;
    uint32_t filter;
    Event changed;
};

// Reads under root\keyPath, whenever the key has changed: the log file path
// (REG_SZ, "" when missing), the enabled categories (REG_SZ, ";"-separated,
// "" when missing) and the enable switch (REG_DWORD; when missing it is on
// exactly when the file path is not empty).
//
// A category is enabled when logging is on and the file path is not empty,
// and then: "critical" when the default set holds it; any category of the
// default set when the enabled categories are empty; otherwise a category
// listed in them, or every category when they are exactly "all".
class RegistryControlledLogWriter : public LogWriter {
public:
    // Opens or creates the key; Windows::Error when that fails.
    RegistryControlledLogWriter(RegistryHandle root, const std::string& keyPath, const std::string& filePathValue,
                                const std::string& enableValue, const std::string& categoriesValue,
                                const std::set<std::string>& defaultCategories);

    // Reads the three values again when the key has changed since the last
    // read; a failure to re-arm the watch throws Windows::Error.
    void Refresh();

    bool IsEnabled(const std::string& category) override;
    // The local time stamp of the present second, " -- ", then the text.
    std::string FormatLine(const std::string& category, const std::string& text) override;
    // Appends each line and CR LF to the file, which is created when missing.
    void Write(const std::vector<std::string>& lines) override;

private:
    RegistryKeyWatch watch;
    RegistryHandle root;
    std::string keyPath;
    std::string filePathValue;
    std::string enableValue;
    std::string categoriesValue;
    bool enabled = false;
    std::string filePath;
    std::string enabledCategories;
    std::set<std::string> defaultCategories;
};
