#pragma once
// Registry readers that fall back to a default and never throw, and writers
// that create the key path as they go and report failure as false.
#include "foundation/RegistryKey.h"

#include <cstddef>
#include <string>
#include <vector>

// Reads a REG_SZ value of root\subkey (opened with KEY_QUERY_VALUE).
// With a buffer of *size bytes: reads at most *size - 1 bytes, NUL-terminates
// the text when the bytes read were none or did not end in a NUL, and sets
// *size to the number of bytes read. With a null buffer: sets *size to the
// bytes needed plus one. False when the key does not open, the value is
// missing, is not REG_SZ or does not fit (*size is then left alone).
bool ReadRegistryString(RegistryHandle root, const char* subkey, const char* valueName, char* buffer, unsigned* size);
// The same for a REG_BINARY value: reads at most *size bytes and sets *size to
// the bytes read; with a null buffer *size becomes the bytes needed.
bool ReadRegistryBinary(RegistryHandle root, const char* subkey, const char* valueName, void* buffer, unsigned* size);
// The REG_SZ value (one trailing NUL dropped); the default when the key does
// not open, the value is missing, is not REG_SZ or has no bytes.
std::string ReadRegistryStringWithDefault(RegistryHandle root, const char* subkey, const char* valueName,
                                          const std::string& defaultText);
// The REG_MULTI_SZ value split by SplitMultiString; the default list in the
// same failure cases.
std::vector<std::string> ReadRegistryMultiString(RegistryHandle root, const char* subkey, const char* valueName,
                                                 const std::vector<std::string>& defaultList);
// Splits the data at every NUL byte; empty pieces and bytes after the last
// NUL are dropped.
std::vector<std::string> SplitMultiString(const char* data, size_t count);
// True when root\subkey opens with KEY_QUERY_VALUE.
bool RegistrySubkeyExists(RegistryHandle root, const char* subkey);

// Each writer creates or opens the subkey (non-volatile, all access, default
// security) and returns true only when the key opened, the value was set and,
// when asked, the flush succeeded.
// REG_SZ of the text's bytes without the terminating NUL; no flush.
bool WriteRegistryString(RegistryHandle root, const char* subkey, const char* valueName, const char* text);
bool WriteRegistryDword(RegistryHandle root, const char* subkey, const char* valueName, uint32_t value, bool flush);
bool WriteRegistryBinary(RegistryHandle root, const char* subkey, const char* valueName, const void* bytes,
                         unsigned count);
// Sets the subkey's default value to the text as REG_SZ including its NUL;
// failures are ignored.
void SetRegistryKeyDefault(RegistryHandle root, const char* subkey, const char* text);
// True when the subkey exists or could be created.
bool EnsureRegistryKey(RegistryHandle root, const char* subkey);
// Sets a REG_SZ value of the text's bytes including the NUL on an open key;
// failure throws Windows::Error.
void WriteRegistryStringFromStdString(RegistryHandle key, const char* valueName, const std::string& text);
