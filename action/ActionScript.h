#pragma once
// The text of an action script that is still to be run: the whole text as it
// was given and the position where the rest begins. Taking commands off the
// front moves the position and copies nothing, so walking a script costs the
// length of the script once, whatever its number of lines.
#include "foundation/ConstData.h"
#include "foundation/Stringy.h"

#include <cstdint>
#include <utility>

class ActionScript {
public:
    ActionScript() = default;
    // The whole text is the rest.
    ActionScript(Stringy text) : text(std::move(text)) {}
    ActionScript& operator=(Stringy newText) {
        text = std::move(newText);
        position = 0;
        return *this;
    }

    // The bytes still to be run.
    uint32_t Length() const { return text.Length() - position; }
    bool IsEmpty() const { return Length() == 0; }
    const char* Begin() const { return text.CStr() + position; }
    const char* End() const { return text.CStr() + text.Length(); }
    ConstData Rest() const { return ConstData(Begin(), End()); }
    // A copy of the rest.
    Stringy RestText() const { return IsEmpty() ? Stringy() : Stringy(Begin(), Length()); }

    // Takes count bytes off the front; all that is left when fewer remain.
    void Drop(uint32_t count) { position = count >= Length() ? text.Length() : position + count; }
    // The rest begins at p, which lies between Begin() and End().
    void DropTo(const char* p) { Drop(static_cast<uint32_t>(p - Begin())); }
    // Takes leading spaces, tabs, line feeds and carriage returns off.
    void TrimLeft();

private:
    Stringy text;
    uint32_t position = 0;
};
