#pragma once
// FileLocation, the path value that names every file and folder.
#include "foundation/FileIOError.h"
#include "foundation/FileName.h"
#include "foundation/Stringy.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A path in the ANSI code page, copied freely and compared as text. Text of up
// to 127 bytes lives inside the object, longer text in a heap block.
//
// Invariant: the text never ends with a separator (backslash or slash); every
// assignment drops all trailing separators, so a text of separators only
// becomes the empty location. The empty location is a valid value that most
// operations refuse with EmptyFileLocationError.
//
// A root is an ASCII letter and a colon ("C:"; "C:\" is stored so), or two
// backslashes and a server name with no further separator ("\\server").
class FileLocation {
public:
    FileLocation() {}
    // A null text gives the empty location.
    FileLocation(const char* text);
    FileLocation(const char* text, size_t length) { Assign(text, length); }

    // Copies the bytes, then drops every trailing backslash and slash. The
    // source may be this location's own text.
    void Assign(const char* text, size_t length);

    const char* CStr() const { return text_.Text(); }
    uint32_t Length() const { return text_.Length(); }
    bool IsEmpty() const { return text_.Length() == 0; }
    // Throws EmptyFileLocationError for the empty location.
    void RequireNonEmpty() const;
    ConstData ToConstData() const { return ConstData(text_.Text(), text_.Length()); }
    Stringy ToStringy() const { return Stringy(CStr(), Length()); }
    void ToStdStringInto(std::string& target) const { target.assign(CStr(), Length()); }
    std::string ToStdString() const { return std::string(CStr(), Length()); }

    // EmptyFileLocationError for the empty location.
    bool IsRoot() const;
    // The text after the last separator (all of it when there is none) as a
    // validated FileName: a drive root throws IllegalFileName; the empty
    // location gives the empty name.
    FileName Name() const;
    // The location in front of the last separator. EmptyFileLocationError for
    // the empty location, RootHasNoParent for a root, InvalidFileLocation when
    // there is no separator or only a leading one.
    FileLocation Parent() const;
    // This folder, one backslash and the name; a copy of the folder for the
    // empty name. EmptyFileLocationError when this location is empty.
    FileLocation Child(const FileName& name) const;
    // The text is first made a validated FileName (a null text gives the empty name).
    FileLocation Child(const char* name) const;

private:
    FileText::InlineText<128> text_;
};

// The most characters a path handed to the platform's file calls may have.
// Some platforms' ANSI calls cut a longer path to its length modulo 65,536,
// so it would name another file.
const uint32_t MaximumPathLength = 32767;
// The text of a path for a file call: PathTooLongError (with the Win32 code
// for a name too long) when it has more than MaximumPathLength characters.
// Every file call of the foundation takes its path from here.
const char* PlatformPath(const FileLocation& location);
const char* PlatformPath(const std::string& path);

// The absolute, normalised form of a location: resolved against the current
// folder by the platform, slashes turned into backslashes, doubled separators
// (other than the two that open a server name) dropped. EmptyFileLocationError
// for the empty location; InvalidFileLocation when the location holds a "." or
// ".." component, or the platform cannot resolve it.
FileLocation FullFileLocation(const FileLocation& location);

// The folder a location lies in. A location with a separator past its first
// byte gives its Parent; one without a folder part (a bare name, a name behind
// a single leading separator, a drive and a name) lies where the platform
// resolves it, so it gives the parent of its FullFileLocation: the current
// folder, the current drive's root or that drive's current folder.
// EmptyFileLocationError for the empty location, RootHasNoParent for a root,
// InvalidFileLocation for a bare "." or "..".
FileLocation ContainingFolder(const FileLocation& location);

// True when location is folder or lies inside it: the folder chain of the full
// form of location (FullFileLocation) reaches the full form of folder, compared
// without ASCII case. EmptyFileLocationError when either is empty;
// InvalidFileLocation when either holds a "." or ".." component, so a location
// can never climb out of the folder it is tested against.
bool IsLocationInside(const FileLocation& folder, const FileLocation& location);
