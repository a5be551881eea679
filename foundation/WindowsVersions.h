#pragma once
// The table of known Windows versions and the tests for XP or later and Vista
// or later.
#include <cstdint>

// Records compare by key: ((((platform * 10000 + major) * 10000 + minor) *
// 10000 + servicePack) * 10000) + fifth, in unsigned 64-bit arithmetic.
struct WindowsVersionRecord {
    char name[52];
    uint32_t platform;
    uint32_t major;
    uint32_t minor;
    uint32_t servicePack;
    uint32_t fifth; // always 0 here
    uint64_t key;
};

uint64_t WindowsVersionKey(uint32_t platform, uint32_t major, uint32_t minor, uint32_t servicePack, uint32_t fifth);

struct KnownWindowsVersionTable {
    static const unsigned capacity = 100;
    // The running system; "???" with every number 0xFFFFFFFF when it could
    // not be asked or matches no row.
    WindowsVersionRecord current;
    // Rows past count are spare: "???" with every number 0xFFFFFFFF.
    WindowsVersionRecord rows[capacity];
    unsigned count;
};

// Built on first use and kept for the life of the process.
const KnownWindowsVersionTable& KnownWindowsVersions();

// The record for a system that reports these numbers and service-pack text,
// named after the first row of the known table with the same key.
WindowsVersionRecord DescribeWindowsVersion(uint32_t platform, uint32_t major, uint32_t minor,
                                            const char* servicePackText);

bool IsWindowsXPOrLater();
bool IsWindowsVistaOrLater();
