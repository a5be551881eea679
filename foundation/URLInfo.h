#pragma once
// URLInfo: a parse of a URL text in the generic URL syntax that records where
// each part begins and ends, without copying anything; and the comparisons
// and path-segment helpers built on it.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstdint>
#include <string>

// Base of the failures of asking a URLInfo for a part that it does not have.
class InvalidURLInfoUse : public ExceptionPL {
public:
    explicit InvalidURLInfoUse(const char* message) : ExceptionPL(message) {}
};
class NoSchemeError : public InvalidURLInfoUse {
public:
    NoSchemeError() : InvalidURLInfoUse("URLInfo: Attempt to use missing Scheme.") {}
};
class NoAuthorityError : public InvalidURLInfoUse {
public:
    NoAuthorityError() : InvalidURLInfoUse("URLInfo: Attempt to use missing Authority.") {}
};
class NoUserInfoError : public InvalidURLInfoUse {
public:
    NoUserInfoError() : InvalidURLInfoUse("URLInfo: Attempt to use missing UserInfo.") {}
};
class NoHostError : public InvalidURLInfoUse {
public:
    NoHostError() : InvalidURLInfoUse("URLInfo: Attempt to use missing Host.") {}
};
class NoPortError : public InvalidURLInfoUse {
public:
    NoPortError() : InvalidURLInfoUse("URLInfo: Attempt to use missing Port.") {}
};
class InvalidPortNumber : public InvalidURLInfoUse {
public:
    InvalidPortNumber() : InvalidURLInfoUse("URLInfo: Invalid port number.") {}
};
class NoPathError : public InvalidURLInfoUse {
public:
    NoPathError() : InvalidURLInfoUse("URLInfo: Attempt to use missing Path.") {}
};
class NoQueryError : public InvalidURLInfoUse {
public:
    NoQueryError() : InvalidURLInfoUse("URLInfo: Attempt to use missing Query.") {}
};
class NoFragmentError : public InvalidURLInfoUse {
public:
    NoFragmentError() : InvalidURLInfoUse("URLInfo: Attempt to use missing Fragment.") {}
};

// A URL without a path segment to name a file by.
class URLHasNoLastComponent : public DebuggableException {};

// Positions of the parts of a URL text that the URLInfo does not own: the
// text must outlive it, and every range it hands out points into that text.
// Each mark is null when its part is absent. Parsing never fails.
class URLInfo {
public:
    URLInfo() { Parse(ConstData()); }
    explicit URLInfo(ConstData text) { Parse(text); }
    explicit URLInfo(const OwnedData& text) { Parse(text.Range()); }

    // Parses a new text, forgetting the old one.
    void Assign(const OwnedData& text) { Parse(text.Range()); }
    void Assign(ConstData text) { Parse(text); }

    ConstData Text() const { return ConstData(textBegin, textEnd); }

    bool HasScheme() const { return schemeColon != nullptr; }
    // [text begin, scheme colon); NoSchemeError without a scheme.
    ConstData Scheme() const;

    // A scheme but neither an authority nor a path start, as in s:a?b.
    bool IsOpaque() const { return schemeColon && !authorityMark && !pathStart; }
    // From after the scheme colon to the fragment mark or the text end;
    // NoSchemeError without a scheme.
    ConstData SchemeSpecificPart() const;

    bool HasAuthority() const { return authorityMark != nullptr; }
    // After the two slashes up to the authority end; NoAuthorityError.
    ConstData Authority() const;

    bool HasUserInfo() const { return userInfoEnd != nullptr; }
    // After the two slashes up to the "@"; NoUserInfoError without an "@".
    ConstData UserInfo() const;

    // After the "@" (or the two slashes) up to the port colon (or the
    // authority end); an IPv6 literal keeps its brackets. NoHostError without
    // an authority.
    ConstData Host() const;
    // Host less an enclosing "[" and "]".
    ConstData HostWithoutBrackets() const;

    // A port colon followed by at least one byte of the authority.
    bool HasPort() const;
    // The port bytes as a 32-bit decimal numeral: InvalidPortNumber when they
    // are not one or do not fit, NoPortError without a port. No default port
    // is supplied.
    uint32_t Port() const;

    bool HasPath() const;
    // NoPathError when HasPath is false.
    ConstData Path() const;

    bool HasQuery() const { return queryMark != nullptr; }
    // After the "?" to the fragment mark or the text end; NoQueryError.
    ConstData Query() const;

    bool HasFragment() const { return fragmentMark != nullptr; }
    // After the "#" to the text end; NoFragmentError.
    ConstData Fragment() const;

private:
    void Parse(ConstData text);
    // The query mark, else the fragment mark, else the text end.
    const char* PathEnd() const;
    // The path start, else the path end.
    const char* AuthorityEnd() const;
    // From after the scheme colon (or the text begin) to the path end: the
    // path of a URL without an authority or a path start.
    ConstData PathAfterScheme() const;

    const char* textBegin;
    const char* textEnd;
    const char* schemeColon;
    const char* authorityMark;
    const char* userInfoEnd;
    const char* portColon;
    const char* pathStart;
    const char* queryMark;
    const char* fragmentMark;
};

// Equal after decoding: a "%" followed by two hexadecimal digits (either
// case) counts as the byte they spell, any other byte as itself.
bool PercentAwareEqual(ConstData a, ConstData b);

// Byte-equal paths, or paths that both or neither begin with "/" and whose
// segments have PercentAwareEqual names and byte-equal parameters.
bool PathEqual(ConstData a, ConstData b);

// Whether two parsed URLs name the same resource: schemes byte-equal (case
// matters), then opaque parts, authority, path, query and fragment, each
// present in both or neither.
bool URLComponentsEqual(const URLInfo& a, const URLInfo& b);

// Byte-equal texts, or texts whose parses are URLComponentsEqual.
bool URLsEqual(ConstData a, ConstData b);
inline bool URLsEqual(const OwnedData& a, const OwnedData& b) {
    return URLsEqual(a.Range(), b.Range());
}

// From the position (including one leading "/" when present) to the next "/"
// or the end.
ConstData FirstPathSegment(const char* position, const char* end);

// A path segment split at its first ";": the parameters keep their ";".
struct PathSegment {
    ConstData name;
    ConstData parameters;

    explicit PathSegment(ConstData segment);
};

// The segments of a path, front to back: the pieces between "/" bytes after
// one leading "/" is dropped. An empty path (after that drop) has none; a path
// ending in "/" has an empty last segment.
class PathSegmentWalker {
public:
    explicit PathSegmentWalker(ConstData path);
    bool AtEnd() const { return atEnd; }
    // The next segment, without its slashes. Unchecked: callers test AtEnd.
    ConstData Next();

    // The piece after the last "/" of the path; false when it has no segments.
    static bool LastSegment(ConstData path, ConstData& segment);

private:
    ConstData rest;
    bool atEnd;
};

// The decoded name (parameters dropped) of the last path segment, at most its
// first 256 bytes; URLHasNoLastComponent without a path or path segments.
std::string LastURLPathComponent(const URLInfo& url);
