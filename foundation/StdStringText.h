#pragma once
// The bytes and byte count of a standard-library string as a registry value
// of type REG_SZ takes them.
#include <cstddef>
#include <string>

// The string's NUL-terminated bytes; valid while the string is unchanged.
inline const char* StringText(const std::string& text) {
    return text.c_str();
}
// The string's length in bytes plus one, so that the terminating NUL counts.
inline size_t StringLengthPlusOne(const std::string& text) {
    return text.size() + 1;
}
