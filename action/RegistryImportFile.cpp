#include "action/RegistryImportFile.h"

#include <cctype>

namespace {

// Reads a quoted REGEDIT4 string at text[at] == '"', undoing the \\ and \"
// escapes; at is left after the closing quote. False when it never closes.
bool ReadQuoted(const std::string& text, size_t& at, std::string& out) {
    out.clear();
    for (++at; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c == '\\' && at + 1 < text.size() && (text[at + 1] == '\\' || text[at + 1] == '"'))
            c = text[++at];
        out.push_back(c);
    }
    return false;
}

void SkipBlanks(const std::string& text, size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
}

bool StartsWithNoCase(const std::string& text, size_t at, const char* prefix) {
    for (; *prefix; ++prefix, ++at)
        if (at >= text.size() || std::tolower(static_cast<unsigned char>(text[at])) != *prefix)
            return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Comma-separated hex bytes up to the end of the text.
bool ReadHexBytes(const std::string& text, size_t at, std::string& bytes) {
    bytes.clear();
    while (true) {
        SkipBlanks(text, at);
        if (at >= text.size())
            return true;
        if (at + 1 >= text.size() || HexDigit(text[at]) < 0 || HexDigit(text[at + 1]) < 0)
            return false;
        bytes.push_back(static_cast<char>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])));
        at += 2;
        SkipBlanks(text, at);
        if (at < text.size() && text[at++] != ',')
            return false;
    }
}

// The value notation after "=", as REGEDIT4 writes it.
bool ReadValue(const std::string& text, size_t at, RegistryImportTarget& target) {
    SkipBlanks(text, at);
    if (at < text.size() && text[at] == '"') {
        target.type = 1;
        if (!ReadQuoted(text, at, target.bytes))
            return false;
        SkipBlanks(text, at);
        return at == text.size();
    }
    if (StartsWithNoCase(text, at, "dword:")) {
        at += 6;
        uint32_t value = 0;
        size_t digits = 0;
        for (; at < text.size() && HexDigit(text[at]) >= 0 && digits < 8; ++at, ++digits)
            value = value * 16 + static_cast<uint32_t>(HexDigit(text[at]));
        SkipBlanks(text, at);
        target.type = 4;
        target.bytes.assign(reinterpret_cast<const char*>(&value), 4);
        return digits > 0 && at == text.size();
    }
    if (StartsWithNoCase(text, at, "hex:")) {
        target.type = 3;
        return ReadHexBytes(text, at + 4, target.bytes);
    }
    if (StartsWithNoCase(text, at, "hex(") && at + 6 < text.size() && HexDigit(text[at + 4]) >= 0 &&
        text[at + 5] == ')' && text[at + 6] == ':') {
        target.type = static_cast<uint32_t>(HexDigit(text[at + 4]));
        return ReadHexBytes(text, at + 7, target.bytes);
    }
    return false;
}

} // namespace

bool HoldsLineBreakOrNul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string RegistryImportText(const std::string& key, const std::string& data, bool remove) {
    return "REGEDIT4\r\n\r\n" + key + "\r\n" + data + (remove ? "=-" : "") + "\r\n";
}

bool ReadRegistryImportTarget(const std::string& key, const std::string& data, bool remove,
                              RegistryImportTarget& target) {
    target = RegistryImportTarget();
    std::string path = key;
    if (!path.empty() && path.front() == '[') {
        if (path.back() != ']')
            return false;
        path = path.substr(1, path.size() - 2);
    }
    const size_t separator = path.find('\\');
    target.rootName = path.substr(0, separator);
    if (separator != std::string::npos)
        target.subkey = path.substr(separator + 1);
    if (target.rootName.empty())
        return false;

    size_t at = 0;
    if (!data.empty() && data[0] == '@') {
        at = 1;
    } else if (data.empty() || data[0] != '"' || !ReadQuoted(data, at, target.valueName)) {
        return false;
    }
    SkipBlanks(data, at);
    if (remove)
        return at == data.size();
    if (at >= data.size() || data[at] != '=')
        return false;
    return ReadValue(data, at + 1, target);
}
