// The reading of the registry import notation. The input is a key line, a
// line feed and a value line; its first byte's low bit asks for a removal.
// Lines holding a line break or NUL are refused by the registry commands
// before they are read, and are not read here. Invariants: what is read names one of the full root names, a subkey
// without a trailing separator, a "dword:" value of four bytes; a refusal says why on one line; reading the same lines
// again gives the same answer; and the import text holds both lines as they stand.
#include "action/RegistryImportFile.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool Same(const RegistryImportEffect& a, const RegistryImportEffect& b) {
    return a.kind == b.kind && a.rootName == b.rootName && a.subkey == b.subkey && a.valueName == b.valueName &&
           a.type == b.type && a.bytes == b.bytes;
}

// Whether the value line is a plain quoted name (or "@"), "=" and "dword:",
// with blanks around the "=".
bool StartsAsDword(const std::string& value) {
    size_t at = 0;
    auto blanks = [&] {
        while (at < value.size() && (value[at] == ' ' || value[at] == '\t'))
            ++at;
    };
    blanks();
    if (at < value.size() && value[at] == '@') {
        ++at;
    } else {
        if (at >= value.size() || value[at] != '"')
            return false;
        size_t close = value.find('"', at + 1);
        if (close == std::string::npos || value.find('\\', at) < close)
            return false;
        at = close + 1;
    }
    blanks();
    if (at >= value.size() || value[at] != '=')
        return false;
    ++at;
    blanks();
    return value.compare(at, 6, "dword:") == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string key = input.substr(0, split);
    const std::string value = split == std::string::npos ? std::string() : input.substr(split + 1);
    const bool remove = size > 0 && (data[0] & 1) != 0;
    if (HoldsLineBreakOrNul(key) || HoldsLineBreakOrNul(value))
        return 0;

    RegistryImportEffect effect;
    std::string why;
    const bool read = ReadRegistryImport(key, value, remove, effect, why);
    RegistryImportEffect again;
    std::string whyAgain;
    if (ReadRegistryImport(key, value, remove, again, whyAgain) != read || whyAgain != why ||
        (read && !Same(effect, again)))
        Fuzz::Fail("reading the same lines twice gives two answers");

    if (!read) {
        if (why.empty() || why.find_first_of("\r\n") != std::string::npos)
            Fuzz::Fail("a refusal does not say why on one line");
        return 0;
    }
    static const char* const roots[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_USERS",
                                        "HKEY_CURRENT_CONFIG"};
    bool known = false;
    for (const char* root : roots) {
        std::string upper = effect.rootName;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        known = known || upper == root;
    }
    if (!known)
        Fuzz::Fail("an import names a root the registry does not have");
    if (!effect.subkey.empty() && effect.subkey.back() == '\\')
        Fuzz::Fail("a subkey keeps a trailing separator");
    // "dword:" gives four bytes ("hex(4):" gives what it lists).
    if (effect.kind == RegistryImportEffect::WriteValue && StartsAsDword(value) && effect.bytes.size() != 4)
        Fuzz::Fail("a dword value is not four bytes");
    const std::string text = RegistryImportText(key, value, remove);
    if (text.find(key) == std::string::npos || text.find(value) == std::string::npos)
        Fuzz::Fail("the import text does not hold its lines as they stand");
    return 0;
}
