#pragma once
// FileName, one component of a path, and the small-buffer text that it shares
// with FileLocation.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstddef>
#include <cstdint>

// A name that the file system cannot hold.
class IllegalFileName : public DebuggableException {};
// A name that is empty or longer than 257 bytes.
class IllegalFileNameLength : public DebuggableException {};
// A name does not start with the prefix that was to be removed.
class PrefixDoesNotMatch : public DebuggableException {};

namespace FileText {

// NUL-terminated byte text that lives in an inline buffer of Inline bytes when
// it fits (Inline - 1 bytes of text) and in a heap block of length + 1 bytes
// otherwise. Copying copies the text; nothing is shared.
template <size_t Inline> class InlineText {
public:
    InlineText() { inlineBuffer[0] = '\0'; }
    InlineText(const InlineText& other) : InlineText() { Set(other.text, other.length); }
    InlineText& operator=(const InlineText& other) {
        if (this != &other)
            Set(other.text, other.length);
        return *this;
    }
    ~InlineText() { Release(); }

    // Copies count bytes; the source may lie inside this object's own text.
    void Set(const char* source, size_t count) {
        if (count > UINT32_MAX - 1)
            count = UINT32_MAX - 1;
        char* target = count >= Inline ? new char[count + 1] : inlineBuffer;
        // A forward copy is safe for a source that lies at or after the target
        // in the same buffer; the old text is released only after the copy.
        for (size_t i = 0; i < count; ++i)
            target[i] = source[i];
        if (target != text)
            Release();
        target[count] = '\0';
        text = target;
        length = static_cast<uint32_t>(count);
    }

    const char* Text() const { return text; }
    uint32_t Length() const { return length; }

private:
    void Release() {
        if (text != inlineBuffer)
            delete[] text;
        text = inlineBuffer;
    }
    char* text = inlineBuffer;
    uint32_t length = 0;
    char inlineBuffer[Inline];
};

} // namespace FileText

// One path component. A name built through the validating operations is 1 to
// 257 bytes long, is neither "." nor "..", holds no control byte (0x00 to
// 0x1F) and none of  " * / : < > ? \ |, is no device name (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1 to COM9, LPT1 to LPT9, in any case, alone or with any
// extension) and does not end with "." or a blank. The empty name is a legal
// value that names nothing.
class FileName {
public:
    FileName() {}
    // Validating; a null text gives the empty name.
    explicit FileName(const char* text);

    // Validates, then copies. A refused text leaves the name unchanged and
    // throws IllegalFileNameLength or IllegalFileName.
    void AssignValidated(const char* text, size_t length);
    // Copies without any check; only for names derived from valid names.
    void Assign(const char* text, size_t length) { text_.Set(text, length); }

    const char* CStr() const { return text_.Text(); }
    uint32_t Length() const { return text_.Length(); }
    bool IsEmpty() const { return text_.Length() == 0; }
    ConstData ToConstData() const { return ConstData(text_.Text(), text_.Length()); }

    // False when the prefix is longer than the name; otherwise the first bytes
    // compared exactly, or after ASCII lower-casing when ignoreCase is set.
    bool StartsWith(const char* prefix, bool ignoreCase) const;
    bool EndsWith(const char* suffix, bool ignoreCase) const;
    // EndsWith holds and either the extension begins with "." or the byte in
    // front of it in the name is ".": a.dll has the extensions .dll and dll.
    bool HasExtension(const char* extension, bool ignoreCase) const;
    // The name up to its last "."; the whole name without "."; the empty name
    // when the only "." is the first byte.
    FileName WithoutExtension() const;
    // The rest after the prefix: PrefixDoesNotMatch when the name does not
    // start with it, IllegalFileName when nothing would be left.
    FileName WithoutPrefix(const char* prefix, bool ignoreCase) const;

    // Throws the error that AssignValidated would throw for the text.
    static void Validate(const char* text, size_t length);
    // Why Validate refuses the text ("it is a device name", ...), for a
    // message; null when it is a legal name.
    static const char* Problem(const char* text, size_t length);

private:
    FileText::InlineText<24> text_;
};
