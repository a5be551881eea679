#include "foundation/URLCoder.h"

namespace {
bool IsHexDigit(char c) {
    return Ascii::HexDigits().Contains(c);
}
} // namespace

void URLEncoder::WritePendingDigits(WritableRange& output) {
    while (pendingDigits && !output.IsFull()) {
        unsigned nibble = pendingDigits == 2 ? escaping >> 4 : escaping & 0x0F;
        output.Put(Ascii::HexDigitCharacter(nibble));
        --pendingDigits;
    }
}

void URLEncoder::Filter(ConstData& input, WritableRange& output) {
    WritePendingDigits(output);
    if (pendingDigits)
        return;
    while (!input.IsEmpty() && !output.IsFull()) {
        char byte = *input.begin;
        input.AdvanceTo(1);
        if (allowed->Contains(byte)) {
            output.Put(byte);
            continue;
        }
        output.Put('%');
        escaping = static_cast<unsigned char>(byte);
        pendingDigits = 2;
        WritePendingDigits(output);
    }
}

void URLEncoder::Flush(WritableRange& output) {
    WritePendingDigits(output);
}

void URLDecoder::Filter(ConstData& input, WritableRange& output) {
    for (;;) {
        switch (state) {
        case Copying: {
            if (input.IsEmpty() || output.IsFull())
                return;
            char byte = *input.begin;
            input.AdvanceTo(1);
            if (byte == '%')
                state = AfterPercent;
            else
                output.Put(byte);
            break;
        }
        case AfterPercent: {
            if (input.IsEmpty())
                return;
            char byte = *input.begin;
            if (IsHexDigit(byte)) {
                input.AdvanceTo(1);
                heldDigit = byte;
                state = AfterDigit;
            } else {
                output.Put('%');
                state = Copying;
            }
            break;
        }
        case AfterDigit: {
            if (input.IsEmpty())
                return;
            char byte = *input.begin;
            if (IsHexDigit(byte)) {
                input.AdvanceTo(1);
                output.Put(static_cast<char>(Ascii::HexDigitValue(heldDigit) << 4 | Ascii::HexDigitValue(byte)));
                state = Copying;
            } else {
                output.Put('%');
                state = HeldDigitPending;
            }
            break;
        }
        case HeldDigitPending:
            if (output.IsFull())
                return;
            output.Put(heldDigit);
            state = Copying;
            break;
        }
    }
}

void URLDecoder::Flush(WritableRange& output) {
    if (output.IsFull())
        return;
    switch (state) {
    case Copying:
        return;
    case AfterPercent:
        output.Put('%');
        break;
    case AfterDigit:
        output.Put('%');
        output.Put(heldDigit);
        break;
    case HeldDigitPending:
        output.Put(heldDigit);
        break;
    }
    state = Copying;
}

std::string URLEncodeString(ConstData input, const CharacterSet& allowed) {
    if (input.IsEmpty())
        return std::string();
    size_t size = input.Size();
    for (const char* p = input.begin; p != input.end; ++p)
        if (!allowed.Contains(*p))
            size += 2;
    std::string encoded(size, '\0');
    WritableRange output(&encoded[0], &encoded[0] + size);
    URLEncoder encoder(allowed);
    encoder.Filter(input, output);
    return encoded;
}

std::string URLDecodeString(ConstData input) {
    if (input.IsEmpty())
        return std::string();
    std::string decoded(input.Size(), '\0');
    WritableRange output(&decoded[0], &decoded[0] + decoded.size());
    URLDecoder decoder;
    decoder.Filter(input, output);
    decoded.resize(static_cast<size_t>(output.next - &decoded[0]));
    return decoded;
}

const CharacterSet& URLUserInfoCharacters() {
    static const CharacterSet set =
        CharacterSet().AddRange('A', 'Z').AddRange('a', 'z').AddRange('0', '9').AddAll("!$%&'()*+,-.;=@_~");
    return set;
}
