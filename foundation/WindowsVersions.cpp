#include "foundation/WindowsVersions.h"

#include "foundation/Windows.h"

#include <cstring>
#include <new>

namespace {

const uint32_t unknownNumber = 0xFFFFFFFF;
const unsigned xpRow = 11;
const unsigned vistaRow = 19;

WindowsVersionRecord MakeRecord(const char* name, uint32_t platform, uint32_t major, uint32_t minor,
                                uint32_t servicePack) {
    WindowsVersionRecord record = {};
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.platform = platform;
    record.major = major;
    record.minor = minor;
    record.servicePack = servicePack;
    record.fifth = 0;
    record.key = WindowsVersionKey(platform, major, minor, servicePack, 0);
    return record;
}

WindowsVersionRecord SpareRecord() {
    WindowsVersionRecord record = MakeRecord("???", unknownNumber, unknownNumber, unknownNumber, unknownNumber);
    record.fifth = unknownNumber;
    record.key = WindowsVersionKey(unknownNumber, unknownNumber, unknownNumber, unknownNumber, unknownNumber);
    return record;
}

void FillKnownRows(KnownWindowsVersionTable& table) {
    for (WindowsVersionRecord& row : table.rows)
        row = SpareRecord();
    table.count = 0;
    auto add = [&table](const char* name, uint32_t platform, uint32_t major, uint32_t minor, uint32_t servicePack) {
        table.rows[table.count++] = MakeRecord(name, platform, major, minor, servicePack);
    };
    add("Win31", 0, 3, 1, 0);
    add("Win95", 1, 4, 0, 0);
    add("Win98", 1, 4, 10, 0);
    add("WinME", 1, 4, 90, 0);
    add("WinNT_351", 2, 3, 51, 0);
    add("WinNT_4", 2, 4, 0, 0);
    add("Win2000", 2, 5, 0, 0);
    add("Win2000_SP1", 2, 5, 0, 1);
    add("Win2000_SP2", 2, 5, 0, 2);
    add("Win2000_SP3", 2, 5, 0, 3);
    add("Win2000_SP4", 2, 5, 0, 4);
    add("WinXP", 2, 5, 1, 0);
    add("WinXP_SP1", 2, 5, 1, 1);
    add("WinXP_SP2", 2, 5, 1, 2);
    add("WinXP_SP3", 2, 5, 1, 3);
    add("Win2003", 2, 5, 2, 0);
    add("Win2003_SP1", 2, 5, 2, 1);
    add("Win2003_SP2", 2, 5, 2, 2);
    add("Win2008", 2, 6, 0, 0);
    add("WinVista", 2, 6, 0, 0);
    add("WinVista_SP1", 2, 6, 0, 1);
    add("WinVista_SP2", 2, 6, 0, 2);
    add("WinVista_SP3", 2, 6, 0, 3);
    add("WinVista_SP4", 2, 6, 0, 4);
    add("Windows7", 2, 6, 1, 0);
    WindowsVersionRecord unknown = SpareRecord();
    std::strcpy(unknown.name, "Unknown");
    unknown.fifth = unknownNumber;
    table.rows[table.count++] = unknown;
}

// The rows alone, without asking the system.
const KnownWindowsVersionTable& KnownRows() {
    static const KnownWindowsVersionTable* rows = [] {
        KnownWindowsVersionTable* table = new KnownWindowsVersionTable;
        table->current = SpareRecord();
        FillKnownRows(*table);
        return table;
    }();
    return *rows;
}

// The number after "Service Pack " (13 characters, compared without case);
// 0 when the text does not begin so.
uint32_t ServicePackNumber(const char* text) {
    static const char prefix[] = "Service Pack ";
    const size_t prefixLength = sizeof prefix - 1;
    if (!text || _strnicmp(text, prefix, prefixLength) != 0)
        return 0;
    uint32_t number = 0;
    for (const char* digit = text + prefixLength; *digit >= '0' && *digit <= '9'; ++digit) {
        uint32_t next = number * 10 + static_cast<uint32_t>(*digit - '0');
        if (next / 10 != number)
            return unknownNumber;
        number = next;
    }
    return number;
}

void NameAfterKnownRow(WindowsVersionRecord& record, const KnownWindowsVersionTable& table) {
    for (unsigned i = 0; i < table.count; ++i) {
        if (table.rows[i].key == record.key) {
            std::memcpy(record.name, table.rows[i].name, sizeof record.name);
            return;
        }
    }
    std::strcpy(record.name, "???");
}

} // namespace

uint64_t WindowsVersionKey(uint32_t platform, uint32_t major, uint32_t minor, uint32_t servicePack, uint32_t fifth) {
    uint64_t key = platform;
    key = key * 10000 + major;
    key = key * 10000 + minor;
    key = key * 10000 + servicePack;
    return key * 10000 + fifth;
}

WindowsVersionRecord DescribeWindowsVersion(uint32_t platform, uint32_t major, uint32_t minor,
                                            const char* servicePackText) {
    WindowsVersionRecord record = MakeRecord("???", platform, major, minor, ServicePackNumber(servicePackText));
    NameAfterKnownRow(record, KnownRows());
    return record;
}

const KnownWindowsVersionTable& KnownWindowsVersions() {
    static const KnownWindowsVersionTable* table = [] {
        KnownWindowsVersionTable* built = new KnownWindowsVersionTable(KnownRows());
        OSVERSIONINFOA info = {};
        info.dwOSVersionInfoSize = sizeof info;
        if (GetVersionExA(&info))
            built->current =
                DescribeWindowsVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.szCSDVersion);
        return built;
    }();
    return *table;
}

bool IsWindowsXPOrLater() {
    const KnownWindowsVersionTable& table = KnownWindowsVersions();
    return table.current.key >= table.rows[xpRow].key;
}

bool IsWindowsVistaOrLater() {
    const KnownWindowsVersionTable& table = KnownWindowsVersions();
    return table.current.key >= table.rows[vistaRow].key;
}
