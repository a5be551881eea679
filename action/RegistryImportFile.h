#pragma once
// The one-key registry import file that the registry commands hand to the
// registry editor, and the reading of its key and value lines that tells,
// before the editor runs, what the import will leave in the registry.
#include <cstdint>
#include <string>

// True when the text holds CR, LF or NUL, any of which would let a value end
// its line of the import file and write lines of its own.
bool HoldsLineBreakOrNul(const std::string& text);

// "REGEDIT4", an empty line, the key token and the data token (followed by
// "=-" when remove), each line ending in CR LF.
std::string RegistryImportText(const std::string& key, const std::string& data, bool remove);

// What an import of one key line and one value line leaves behind.
struct RegistryImportEffect {
    enum Kind {
        WriteValue,  // the value holds type and bytes
        DeleteValue, // the value is gone ("name"=-)
        DeleteKey,   // the key and everything below it is gone ([-key]); the value line is not read
    };
    Kind kind = WriteValue;
    std::string rootName; // "HKEY_LOCAL_MACHINE" and the like, in the case written
    std::string subkey;   // below the root, without a trailing "\"; may be empty
    std::string valueName;
    // For a write, the type of the value notation: a quoted string (REG_SZ,
    // 1), "dword:" (REG_DWORD, 4), "hex:" (REG_BINARY, 3) or "hex(N):" (N, of
    // up to eight hexadecimal digits, none for 0).
    uint32_t type = 0;
    std::string bytes; // for a quoted string the text without a terminating NUL
};

// Reads the key token and the data token as the registry editor reads the
// lines they make (RegistryImportText): the key in square brackets with a
// full root name, "[-" for a deletion of the key, text after the last "]"
// ignored; the value name "@" or quoted, "=", and "-" or a value in quoted,
// "dword:", "hex:" or "hex(N):" notation, blanks around "=" and a ";"
// comment after it allowed. False when the editor would not import the
// lines, or would import them in a way not foreseen here (such as an escape
// other than \\ and \", on which registry editors differ); why then says
// what is wrong.
bool ReadRegistryImport(const std::string& key, const std::string& data, bool remove, RegistryImportEffect& effect,
                        std::string& why);
