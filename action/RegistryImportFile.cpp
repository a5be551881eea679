#include "action/RegistryImportFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The line being read and where; every reader leaves at after what it took.
struct Line {
    const std::string& text;
    size_t at;

    bool AtEnd() const { return at >= text.size(); }
    char Next() const { return AtEnd() ? '\0' : text[at]; }
    void SkipBlanks() {
        while (!AtEnd() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
    }
    bool Take(const char* prefix) {
        const size_t length = std::strlen(prefix);
        if (text.compare(at, length, prefix) != 0)
            return false;
        at += length;
        return true;
    }
    // Blanks, then the end of the line or a ";" comment.
    bool OnlyCommentLeft() {
        SkipBlanks();
        return AtEnd() || text[at] == ';';
    }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Up to maximum hexadecimal digits; false when there are more.
bool ReadHexNumber(Line& line, size_t maximum, uint32_t& value, size_t& digits) {
    value = 0;
    digits = 0;
    for (; HexDigit(line.Next()) >= 0; ++line.at, ++digits) {
        if (digits == maximum)
            return false;
        value = value * 16 + static_cast<uint32_t>(HexDigit(line.Next()));
    }
    return true;
}

// A quoted text at line.Next() == '"', undoing the escapes \\ and \". Other
// escapes are refused: registry editors differ on them (one turns \n into a
// line break, another keeps it as it stands).
bool ReadQuoted(Line& line, std::string& out, std::string& why) {
    out.clear();
    for (++line.at; !line.AtEnd(); ++line.at) {
        char c = line.text[line.at];
        if (c == '"') {
            ++line.at;
            return true;
        }
        if (c == '\\') {
            const char escaped = line.at + 1 < line.text.size() ? line.text[line.at + 1] : '\0';
            if (escaped != '\\' && escaped != '"') {
                why = "a quoted text holds an escape other than \\\\ and \\\"";
                return false;
            }
            c = escaped;
            ++line.at;
        }
        out.push_back(c);
    }
    why = "a quoted text has no closing quote";
    return false;
}

// Comma-separated bytes of one or two hexadecimal digits; blanks may come
// before a byte, and after the last one; a trailing comma is allowed.
bool ReadHexBytes(Line& line, std::string& bytes, std::string& why) {
    bytes.clear();
    for (;;) {
        if (line.OnlyCommentLeft())
            return true;
        uint32_t value = 0;
        size_t digits = 0;
        if (!ReadHexNumber(line, 2, value, digits) || digits == 0) {
            why = "hexadecimal bytes must be one or two digits each, separated by commas";
            return false;
        }
        bytes.push_back(static_cast<char>(value));
        if (line.Next() == ',') {
            ++line.at;
            continue;
        }
        if (line.OnlyCommentLeft())
            return true;
        why = "hexadecimal bytes must be one or two digits each, separated by commas";
        return false;
    }
}

bool ReadValue(Line& line, RegistryImportEffect& effect, std::string& why) {
    line.SkipBlanks();
    if (line.Next() == '-') {
        ++line.at;
        effect.kind = RegistryImportEffect::DeleteValue;
        if (line.OnlyCommentLeft())
            return true;
        why = "text follows the \"-\" that deletes the value";
        return false;
    }
    if (line.Next() == '"') {
        effect.type = 1;
        if (!ReadQuoted(line, effect.bytes, why))
            return false;
        if (line.OnlyCommentLeft())
            return true;
        why = "text follows the quoted value";
        return false;
    }
    if (line.Take("dword:")) {
        line.SkipBlanks();
        uint32_t value = 0;
        size_t digits = 0;
        if (!ReadHexNumber(line, 8, value, digits) || digits == 0 || !line.OnlyCommentLeft()) {
            why = "dword: needs one to eight hexadecimal digits";
            return false;
        }
        effect.type = 4;
        effect.bytes.assign(reinterpret_cast<const char*>(&value), 4);
        return true;
    }
    if (line.Take("hex:")) {
        effect.type = 3;
        return ReadHexBytes(line, effect.bytes, why);
    }
    if (line.Take("hex(")) {
        uint32_t type = 0;
        size_t digits = 0;
        if (!ReadHexNumber(line, 8, type, digits) || !line.Take("):")) {
            why = "hex(N): needs a type of up to eight hexadecimal digits";
            return false;
        }
        effect.type = type;
        return ReadHexBytes(line, effect.bytes, why);
    }
    why = "the value is neither \"-\", a quoted text, dword:, hex: nor hex(N):";
    return false;
}

bool ReadKey(const std::string& key, RegistryImportEffect& effect, std::string& why) {
    Line line{key, 0};
    line.SkipBlanks();
    if (!line.Take("[")) {
        why = "the key is not in square brackets";
        return false;
    }
    if (line.Take("-"))
        effect.kind = RegistryImportEffect::DeleteKey;
    const size_t close = key.rfind(']');
    if (close == std::string::npos || close < line.at) {
        why = "the key has no closing \"]\"";
        return false;
    }
    std::string path = key.substr(line.at, close - line.at);
    // The editor drops every trailing separator.
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    const size_t separator = path.find('\\');
    effect.rootName = path.substr(0, separator);
    if (separator != std::string::npos)
        effect.subkey = path.substr(separator + 1);
    static const char* const roots[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT", "HKEY_USERS",
                                        "HKEY_CURRENT_CONFIG"};
    bool known = false;
    for (const char* root : roots)
        known = known || (effect.rootName.size() == std::strlen(root) &&
                          std::equal(effect.rootName.begin(), effect.rootName.end(), root,
                                     [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }));
    if (!known) {
        why = "the root key \"" + effect.rootName + "\" is not one of the full root names the registry editor knows";
        return false;
    }
    if (separator != std::string::npos &&
        (effect.subkey.empty() || effect.subkey.find("\\\\") != std::string::npos || effect.subkey.front() == '\\')) {
        why = "the key has an empty part between backslashes";
        return false;
    }
    if (effect.kind == RegistryImportEffect::DeleteKey && effect.subkey.empty()) {
        why = "a root key cannot be deleted";
        return false;
    }
    return true;
}

} // namespace

bool HoldsLineBreakOrNul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string RegistryImportText(const std::string& key, const std::string& data, bool remove) {
    return "REGEDIT4\r\n\r\n" + key + "\r\n" + data + (remove ? "=-" : "") + "\r\n";
}

bool ReadRegistryImport(const std::string& key, const std::string& data, bool remove, RegistryImportEffect& effect,
                        std::string& why) {
    effect = RegistryImportEffect();
    why.clear();
    if (!ReadKey(key, effect, why))
        return false;
    if (effect.kind == RegistryImportEffect::DeleteKey)
        return true;
    const std::string valueText = data + (remove ? "=-" : "");
    Line line{valueText, 0};
    line.SkipBlanks();
    if (line.Take("@")) {
        effect.valueName.clear();
    } else if (line.Next() != '"') {
        why = "the value name is neither \"@\" nor quoted";
        return false;
    } else if (!ReadQuoted(line, effect.valueName, why)) {
        return false;
    }
    line.SkipBlanks();
    if (!line.Take("=")) {
        why = "no \"=\" follows the value name";
        return false;
    }
    return ReadValue(line, effect, why);
}
