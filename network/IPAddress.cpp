#include "network/IPAddress.h"

#include "foundation/Ascii.h"

#include <cstring>

IPAddress IPAddress::V4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    IPAddress address;
    address.valid = true;
    address.bytes[12] = a;
    address.bytes[13] = b;
    address.bytes[14] = c;
    address.bytes[15] = d;
    return address;
}

IPAddress IPAddress::V6(const uint16_t groups[8]) {
    IPAddress address;
    address.isV6 = true;
    address.valid = true;
    for (int i = 0; i < 8; ++i) {
        address.bytes[2 * i] = static_cast<uint8_t>(groups[i] >> 8);
        address.bytes[2 * i + 1] = static_cast<uint8_t>(groups[i]);
    }
    return address;
}

IPAddress IPAddress::V6Loopback() {
    const uint16_t groups[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    return V6(groups);
}

IPAddress IPAddress::Unspecified(bool v6) {
    IPAddress address;
    address.isV6 = v6;
    address.valid = true;
    return address;
}

bool IPAddress::IsUnspecified() const {
    for (int i = isV6 ? 0 : 12; i < 16; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

bool IPAddress::IsV4Mapped() const {
    for (int i = 0; i < 10; ++i)
        if (bytes[i] != 0)
            return false;
    return bytes[10] == 0xFF && bytes[11] == 0xFF;
}

bool IPAddress::IsLoopback() const {
    static const uint8_t v4Loopback[4] = {127, 0, 0, 1};
    if (!isV6)
        return std::memcmp(bytes + 12, v4Loopback, 4) == 0;
    if (*this == V6Loopback())
        return true;
    return IsV4Mapped() && std::memcmp(bytes + 12, v4Loopback, 4) == 0;
}

bool IPAddress::MapToV6() {
    if (isV6 || !valid)
        return false;
    std::memset(bytes, 0, 10);
    bytes[10] = bytes[11] = 0xFF;
    isV6 = true;
    return true;
}

bool operator==(const IPAddress& a, const IPAddress& b) {
    return a.isV6 == b.isV6 && std::memcmp(a.bytes, b.bytes, 16) == 0 &&
           std::strncmp(a.scope, b.scope, IPAddress::ScopeCapacity) == 0;
}

namespace {

const unsigned MaximumFields = 20;

// Digits of one field as a number in the base; false when the field is empty,
// holds another byte or exceeds the limit.
bool FieldValue(ConstData field, unsigned base, uint32_t limit, uint32_t& value) {
    if (field.IsEmpty() || field.Size() > 4)
        return false;
    value = 0;
    for (const char* p = field.begin; p != field.end; ++p) {
        if (base == 10 ? !Ascii::Digits().Contains(*p) : !Ascii::HexDigits().Contains(*p))
            return false;
        value = value * base + Ascii::HexDigitValue(*p);
    }
    return value <= limit;
}

// Four decimal fields separated by dots into out[0..3].
bool ParseDotted(ConstData text, uint8_t out[4]) {
    unsigned count = 0;
    const char* fieldStart = text.begin;
    for (const char* p = text.begin;; ++p) {
        if (p == text.end || *p == '.') {
            uint32_t value;
            if (count == 4 || !FieldValue(ConstData(fieldStart, p), 10, 255, value))
                return false;
            out[count++] = static_cast<uint8_t>(value);
            if (p == text.end)
                break;
            fieldStart = p + 1;
        }
    }
    return count == 4;
}

bool ParseV6(ConstData text, IPAddress& address) {
    uint16_t head[8], tail[8];
    unsigned headCount = 0, tailCount = 0, fields = 0;
    bool compressed = false;
    uint8_t v4[4];
    bool hasV4 = false;
    const char* p = text.begin;
    if (text.Size() >= 2 && p[0] == ':' && p[1] == ':') {
        compressed = true;
        p += 2;
    } else if (p != text.end && *p == ':') {
        return false;
    }
    while (p != text.end) {
        if (++fields > MaximumFields)
            return false;
        const char* fieldEnd = p;
        while (fieldEnd != text.end && *fieldEnd != ':')
            ++fieldEnd;
        ConstData field(p, fieldEnd);
        if (fieldEnd == text.end && std::memchr(field.begin, '.', field.Size())) {
            if (!ParseDotted(field, v4))
                return false;
            hasV4 = true;
        } else {
            uint32_t value;
            if (!FieldValue(field, 16, 0xFFFF, value))
                return false;
            uint16_t* groups = compressed ? tail : head;
            unsigned& count = compressed ? tailCount : headCount;
            if (headCount + tailCount == 8)
                return false;
            groups[count++] = static_cast<uint16_t>(value);
        }
        if (fieldEnd == text.end)
            break;
        p = fieldEnd + 1;
        if (p != text.end && *p == ':') {
            if (compressed)
                return false;
            compressed = true;
            ++p;
        } else if (p == text.end) {
            return false; // a single trailing ':'
        }
    }
    unsigned groupRoom = hasV4 ? 6 : 8;
    unsigned used = headCount + tailCount;
    // Without "::" every group is written out; "::" stands for at least one.
    if (compressed ? used >= groupRoom : used != groupRoom)
        return false;
    uint16_t groups[8] = {};
    for (unsigned i = 0; i < headCount; ++i)
        groups[i] = head[i];
    for (unsigned i = 0; i < tailCount; ++i)
        groups[groupRoom - tailCount + i] = tail[i];
    address = IPAddress::V6(groups);
    if (hasV4)
        std::memcpy(address.bytes + 12, v4, 4);
    return true;
}

} // namespace

IPAddress ParseIPAddress(ConstData text, bool throwOnFailure) {
    if (text.IsEmpty()) {
        if (throwOnFailure)
            throw NotAnIPAddress();
        return IPAddress::Unspecified(false);
    }
    ConstData addressText = text;
    ConstData scopeText;
    if (const char* percent = static_cast<const char*>(std::memchr(text.begin, '%', text.Size()))) {
        addressText = ConstData(text.begin, percent);
        scopeText = ConstData(percent + 1, text.end);
    }
    IPAddress address;
    bool parsed = false;
    if (std::memchr(addressText.begin, ':', addressText.Size())) {
        parsed = ParseV6(addressText, address);
    } else {
        uint8_t v4[4];
        if (scopeText.IsEmpty() && text.end == addressText.end && ParseDotted(addressText, v4)) {
            address = IPAddress::V4(v4[0], v4[1], v4[2], v4[3]);
            parsed = true;
        }
    }
    if (parsed && address.isV6 && addressText.end != text.end) {
        if (scopeText.IsEmpty())
            parsed = false;
        size_t count =
            scopeText.Size() < IPAddress::ScopeCapacity - 1 ? scopeText.Size() : IPAddress::ScopeCapacity - 1;
        std::memcpy(address.scope, scopeText.begin, count);
    }
    if (parsed)
        return address;
    if (throwOnFailure)
        throw NotAnIPAddress();
    return IPAddress();
}
