#pragma once
// The process-wide catalogue of the client settings the agent knows: four
// tables of numeric, boolean, text and path settings, and the client settings
// key of the local machine held open under a change watch. Setting values are
// read and written through the settings store, never here; the one operation
// on the tables is clearing a record's present flag.
#include "foundation/DebuggableException.h"
#include "foundation/FileLocation.h"
#include "foundation/RegistryControlledLogWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct NumericSettingRecord {
    int32_t id;
    const char* name;
    int32_t value;
    int32_t minimum;
    // -1 where the setting has no upper bound.
    int32_t maximum;
    int32_t defaultValue;
    bool present;
};

struct BooleanSettingRecord {
    int32_t id;
    const char* name;
    bool value;
    bool defaultValue;
    bool present;
};

struct StringSettingRecord {
    int32_t id;
    const char* name;
    std::string value;
    // One of the allowed-value lists, or null when any text is allowed.
    const std::vector<std::string>* allowedValues;
    const char* defaultValue;
    bool flag;
    bool present;
};

struct PathSettingRecord {
    PathSettingRecord(int32_t id, const char* name, const FileLocation& value, const FileLocation& defaultValue,
                      bool flag, bool present);

    int32_t id;
    const char* name;
    FileLocation value;
    FileLocation defaultValue;
    bool flag;
    bool present;
};

// A view of the four tables, each record's id equal to its index when sound.
struct ClientSettingTables {
    NumericSettingRecord* numeric;
    size_t numericCount;
    BooleanSettingRecord* booleans;
    size_t booleanCount;
    StringSettingRecord* strings;
    size_t stringCount;
    PathSettingRecord* paths;
    size_t pathCount;
};

// The process's tables: 83 numeric, 37 boolean, 34 text and 6 path records,
// built by static initialisers before the main code runs.
ClientSettingTables& ProcessClientSettingTables();

// The six allowed-value lists of the text records, numbered 1 to 6.
const std::vector<std::string>& AllowedSettingValues(int list);

// A record whose id differs from its index.
class SettingTableError : public DebuggableException {};

class ClientSettingsCatalogue {
public:
    // Opens (creating when missing) root\keyPath with KEY_ALL_ACCESS under a
    // watch of its subtree for name and value changes, then checks the
    // tables. Windows::Error when the key does not open, SettingTableError
    // when a table is unsound. The change watch is disabled on the first
    // release of the 95 family; a failing version query leaves it enabled.
    ClientSettingsCatalogue(ClientSettingTables& tables, RegistryHandle root, const char* keyPath);
    ClientSettingsCatalogue(const ClientSettingsCatalogue&) = delete;
    ClientSettingsCatalogue& operator=(const ClientSettingsCatalogue&) = delete;

    // The catalogue over the process's tables and
    // HKEY_LOCAL_MACHINE\SOFTWARE\Korvane\Ostrival\Settings, built on first
    // use. A failed build throws to the caller and the next call tries again.
    // Used on the evaluator's thread only; takes no lock.
    static ClientSettingsCatalogue& Instance();

    // Clears the present flag of the first record whose name equals the given
    // one without regard to case, searching the numeric, boolean, text and
    // path tables in that order; a name in no table changes nothing.
    void ForgetSetting(const char* name);
    // Throws SettingTableError on the first record, in table order, whose id
    // is not its index.
    void CheckTables() const;

    bool IsChangeWatchEnabled() const { return changeWatchEnabled; }

private:
    ClientSettingTables& tables;
    RegistryKeyWatch watch;
    bool changeWatchEnabled = false;
};

// ClientSettingsCatalogue::Instance().ForgetSetting(name).
void ForgetClientSetting(const char* name);
