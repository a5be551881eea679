#pragma once
// The one-key registry import file that the registry commands hand to the
// registry editor, and the reading of its key and data tokens that tells
// whether the import took effect.
#include <cstdint>
#include <string>

// True when the text holds CR, LF or NUL, any of which would let a value end
// its line of the import file and write lines of its own.
bool HoldsLineBreakOrNul(const std::string& text);

// "REGEDIT4", an empty line, the key token and the data token (followed by
// "=-" when remove), each line ending in CR LF.
std::string RegistryImportText(const std::string& key, const std::string& data, bool remove);

// What an import of one key and data token must leave behind.
struct RegistryImportTarget {
    std::string rootName; // "HKEY_LOCAL_MACHINE" and the like, as written
    std::string subkey;   // below the root; may be empty
    std::string valueName;
    // For a write, the type of the value notation: a quoted string (REG_SZ,
    // 1), "dword:" (REG_DWORD, 4), "hex:" (REG_BINARY, 3) or "hex(N):" (N).
    uint32_t type = 0;
    std::string bytes; // for REG_SZ the text without its terminating NUL
};

// Reads the key token (in square brackets, or bare) and the data token (a
// quoted value name or "@", then for a write "=" and the value). False when
// either cannot be read, as the registry editor would not import it either.
bool ReadRegistryImportTarget(const std::string& key, const std::string& data, bool remove,
                              RegistryImportTarget& target);
