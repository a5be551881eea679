#include "foundation/FileName.h"

#include "foundation/Ascii.h"

#include <cstring>

namespace {

const size_t longestName = 257;

bool IsForbiddenByte(unsigned char c) {
    return c < 0x20 || std::strchr("\"*/:<>?\\|", c) != nullptr;
}

// Names that Windows opens as devices in every folder, whatever extension
// follows them.
bool IsDeviceName(const char* text, size_t length) {
    size_t stem = 0;
    while (stem < length && text[stem] != '.')
        ++stem;
    // "CON .txt" opens the console too: blanks before the extension are dropped.
    while (stem > 0 && text[stem - 1] == ' ')
        --stem;
    static const char* const fixedNames[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const char* name : fixedNames)
        if (Ascii::EqualNoCase(ConstData(text, stem), ConstData(name)))
            return true;
    if (stem == 4 && text[3] >= '1' && text[3] <= '9')
        return Ascii::EqualNoCase(ConstData(text, 3), "com") || Ascii::EqualNoCase(ConstData(text, 3), "lpt");
    return false;
}

bool RangeEquals(const char* a, const char* b, size_t length, bool ignoreCase) {
    if (ignoreCase)
        return Ascii::EqualNoCase(ConstData(a, length), ConstData(b, length));
    return std::memcmp(a, b, length) == 0;
}

} // namespace

FileName::FileName(const char* text) {
    if (text)
        AssignValidated(text, std::strlen(text));
}

const char* FileName::Problem(const char* text, size_t length) {
    if (length < 1)
        return "it is empty";
    if (length > longestName)
        return "it is longer than 257 bytes";
    if ((length == 1 && text[0] == '.') || (length == 2 && text[0] == '.' && text[1] == '.'))
        return "it names a folder, not an entry of one";
    for (size_t i = 0; i < length; ++i)
        if (IsForbiddenByte(static_cast<unsigned char>(text[i])))
            return "it holds a control byte or one of \\ / : * ? \" < > |";
    // Windows strips trailing dots and blanks when it opens a path, so such a
    // name would reach another entry than the one it spells.
    if (text[length - 1] == '.' || text[length - 1] == ' ')
        return "it ends in a dot or a blank";
    if (IsDeviceName(text, length))
        return "it is a device name";
    return nullptr;
}

void FileName::Validate(const char* text, size_t length) {
    if (length < 1 || length > longestName)
        throw IllegalFileNameLength();
    if (Problem(text, length))
        throw IllegalFileName();
}

void FileName::AssignValidated(const char* text, size_t length) {
    Validate(text, length);
    Assign(text, length);
}

bool FileName::StartsWith(const char* prefix, bool ignoreCase) const {
    size_t count = std::strlen(prefix);
    if (count > Length())
        return false;
    return RangeEquals(CStr(), prefix, count, ignoreCase);
}

bool FileName::EndsWith(const char* suffix, bool ignoreCase) const {
    size_t count = std::strlen(suffix);
    if (count > Length())
        return false;
    return RangeEquals(CStr() + Length() - count, suffix, count, ignoreCase);
}

bool FileName::HasExtension(const char* extension, bool ignoreCase) const {
    if (!EndsWith(extension, ignoreCase))
        return false;
    size_t count = std::strlen(extension);
    if (count > 0 && extension[0] == '.')
        return true;
    return count < Length() && CStr()[Length() - count - 1] == '.';
}

FileName FileName::WithoutExtension() const {
    const char* dot = std::strrchr(CStr(), '.');
    FileName result;
    result.Assign(CStr(), dot ? dot - CStr() : Length());
    return result;
}

FileName FileName::WithoutPrefix(const char* prefix, bool ignoreCase) const {
    if (!StartsWith(prefix, ignoreCase))
        throw PrefixDoesNotMatch();
    size_t count = std::strlen(prefix);
    if (count == Length())
        throw IllegalFileName();
    FileName result;
    result.Assign(CStr() + count, Length() - count);
    return result;
}
