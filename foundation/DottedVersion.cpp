#include "foundation/DottedVersion.h"

namespace {

DottedVersion Failed() {
    DottedVersion version;
    version.count = 4;
    return version;
}

uint32_t CommonCount(const DottedVersion& a, const DottedVersion& b) {
    uint32_t common = a.count < b.count ? a.count : b.count;
    return common > 4 ? 4 : common;
}

} // namespace

DottedVersion ParseDottedVersion(const char* text, size_t length, bool* ok) {
    if (ok)
        *ok = false;
    if (!text)
        length = 0;
    DottedVersion version;
    if (length == 0) {
        version.count = 4;
        if (ok)
            *ok = true;
        return version;
    }
    uint32_t value = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || text[i] == '.' || text[i] == ',') {
            if (version.count == 4)
                return Failed();
            version.parts[version.count++] = static_cast<uint16_t>(value);
            value = 0;
            // A fourth part must end the text.
            if (version.count == 4 && i != length)
                return Failed();
        } else if (text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<uint32_t>(text[i] - '0');
            if (value > 65535)
                return Failed();
        } else {
            return Failed();
        }
    }
    if (ok)
        *ok = true;
    return version;
}

DottedVersion DottedVersion::Parse(ConstData text) {
    return ParseDottedVersion(text.begin, text.Size(), nullptr);
}

bool DottedVersion::EqualsOnCommonParts(const DottedVersion& a, const DottedVersion& b) {
    uint32_t common = CommonCount(a, b);
    for (uint32_t i = 0; i < common; ++i)
        if (a.parts[i] != b.parts[i])
            return false;
    return true;
}

bool DottedVersion::LessOrEqual(const DottedVersion& a, const DottedVersion& b) {
    uint32_t common = CommonCount(a, b);
    for (uint32_t i = 0; i < common; ++i)
        if (a.parts[i] != b.parts[i])
            return a.parts[i] < b.parts[i];
    return true;
}

bool DottedVersion::Less(const DottedVersion& a, const DottedVersion& b) {
    return !LessOrEqual(b, a);
}

bool ModuleVersionMatches(const DottedVersion& required, const DottedVersion& found) {
    return required.count == 4 && found.count == 4 && DottedVersion::EqualsOnCommonParts(required, found);
}
