#pragma once
// Percent-encoding and percent-decoding filters and their whole-text forms.
#include "foundation/Ascii.h"
#include "foundation/DataFilter.h"

#include <string>

// Writes bytes of the allowed set unchanged and every other byte as "%" and
// two lower-case hexadecimal digits. Digits that do not fit stay pending and
// are written first by the next Filter or by Flush.
class URLEncoder : public DataFilter {
public:
    // The set is referred to, not copied.
    explicit URLEncoder(const CharacterSet& allowed) : allowed(&allowed) {}
    void Filter(ConstData& input, WritableRange& output) override;
    bool IsIdle() const override { return pendingDigits == 0; }
    // Writes the pending digits while there is room; no error when there is
    // none.
    void Flush(WritableRange& output) override;

private:
    void WritePendingDigits(WritableRange& output);

    const CharacterSet* allowed;
    unsigned char escaping = 0;
    unsigned pendingDigits = 0;
};

// Decodes "%" followed by two hexadecimal digits (either case) into the byte
// they name; a malformed escape passes through literally. Never lengthens.
class URLDecoder : public DataFilter {
public:
    void Filter(ConstData& input, WritableRange& output) override;
    bool IsIdle() const override { return state == Copying; }
    // Writes an unfinished escape literally; without any room it does nothing.
    void Flush(WritableRange& output) override;

private:
    enum State { Copying, AfterPercent, AfterDigit, HeldDigitPending };
    State state = Copying;
    char heldDigit = 0;
};

// The whole range percent-encoded; the output is sized exactly beforehand.
std::string URLEncodeString(ConstData input, const CharacterSet& allowed);
// The whole range decoded. The filter runs once and is not flushed, so an
// unfinished escape at the very end ("%" or "%" and one digit) is dropped.
std::string URLDecodeString(ConstData input);
// The bytes left unescaped in a URL's user name: ASCII letters and digits and
// ! $ % & ' ( ) * + , - . ; = @ _ ~. Built once on first use.
const CharacterSet& URLUserInfoCharacters();
