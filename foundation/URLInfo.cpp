#include "foundation/URLInfo.h"

#include "foundation/Ascii.h"
#include "foundation/Numerals.h"
#include "foundation/URLCoder.h"

namespace {
// Bytes of a name kept by LastURLPathComponent.
const size_t lastComponentCapacity = 256;

bool IsHexDigit(char c) {
    return Ascii::HexDigits().Contains(c);
}

// The byte at p, or the byte that "%" and two hexadecimal digits at p spell;
// advances p past what was read. p must be before end.
unsigned char NextDecodedByte(const char*& p, const char* end) {
    if (*p == '%' && end - p >= 3 && IsHexDigit(p[1]) && IsHexDigit(p[2])) {
        unsigned char byte = static_cast<unsigned char>(Ascii::HexDigitValue(p[1]) << 4 | Ascii::HexDigitValue(p[2]));
        p += 3;
        return byte;
    }
    return static_cast<unsigned char>(*p++);
}

bool BeginsWithSlash(ConstData range) {
    return !range.IsEmpty() && *range.begin == '/';
}

const char* Find(const char* from, const char* end, char byte) {
    while (from != end && *from != byte)
        ++from;
    return from;
}
} // namespace

void URLInfo::Parse(ConstData text) {
    textBegin = text.begin;
    textEnd = text.end;
    schemeColon = authorityMark = userInfoEnd = portColon = pathStart = queryMark = fragmentMark = nullptr;
    // Brackets of an IPv6 literal in the authority; tracked during the scan only.
    const char* openBracket = nullptr;
    const char* closeBracket = nullptr;
    for (const char* p = textBegin; p != textEnd; ++p) {
        switch (*p) {
        case '#':
            fragmentMark = p;
            return;
        case '/':
            if (queryMark)
                break;
            if (p == textBegin || (schemeColon && p == schemeColon + 1)) {
                pathStart = p;
            } else if (!authorityMark) {
                // Two slashes open the authority.
                if (pathStart && p - 1 == pathStart) {
                    authorityMark = pathStart;
                    pathStart = nullptr;
                }
            } else if (!pathStart) {
                pathStart = p;
            }
            break;
        case ':':
            if (pathStart || queryMark)
                break;
            if (!authorityMark) {
                if (!schemeColon)
                    schemeColon = p;
            } else if (!openBracket || closeBracket) {
                portColon = p;
            }
            break;
        case '?':
            if (!queryMark && !IsOpaque())
                queryMark = p;
            break;
        case '@':
            // The last "@" wins, and a ":" before it is no port colon.
            if (authorityMark && !pathStart && !queryMark) {
                userInfoEnd = p;
                portColon = nullptr;
            }
            break;
        case '[':
            if (authorityMark && !pathStart && !openBracket)
                openBracket = p;
            break;
        case ']':
            if (openBracket)
                closeBracket = p;
            break;
        default:
            break;
        }
    }
}

const char* URLInfo::PathEnd() const {
    if (queryMark)
        return queryMark;
    if (fragmentMark)
        return fragmentMark;
    return textEnd;
}

const char* URLInfo::AuthorityEnd() const {
    return pathStart ? pathStart : PathEnd();
}

ConstData URLInfo::PathAfterScheme() const {
    return ConstData(schemeColon ? schemeColon + 1 : textBegin, PathEnd());
}

ConstData URLInfo::Scheme() const {
    if (!schemeColon)
        throw NoSchemeError();
    return ConstData(textBegin, schemeColon);
}

ConstData URLInfo::SchemeSpecificPart() const {
    if (!schemeColon)
        throw NoSchemeError();
    return ConstData(schemeColon + 1, fragmentMark ? fragmentMark : textEnd);
}

ConstData URLInfo::Authority() const {
    if (!authorityMark)
        throw NoAuthorityError();
    return ConstData(authorityMark + 2, AuthorityEnd());
}

ConstData URLInfo::UserInfo() const {
    if (!userInfoEnd)
        throw NoUserInfoError();
    if (!authorityMark)
        throw NoAuthorityError();
    return ConstData(authorityMark + 2, userInfoEnd);
}

ConstData URLInfo::Host() const {
    if (!authorityMark)
        throw NoHostError();
    return ConstData(userInfoEnd ? userInfoEnd + 1 : authorityMark + 2, portColon ? portColon : AuthorityEnd());
}

ConstData URLInfo::HostWithoutBrackets() const {
    ConstData host = Host();
    if (host.Size() >= 2 && host.begin[0] == '[' && host.end[-1] == ']')
        return ConstData(host.begin + 1, host.end - 1);
    return host;
}

bool URLInfo::HasPort() const {
    return portColon && AuthorityEnd() - portColon > 1;
}

uint32_t URLInfo::Port() const {
    if (!HasPort())
        throw NoPortError();
    uint32_t port = 0;
    if (ParseDecimalNumeral32(ConstData(portColon + 1, AuthorityEnd()), port) != NumeralCode::Success)
        throw InvalidPortNumber();
    return port;
}

bool URLInfo::HasPath() const {
    if (pathStart)
        return true;
    if (authorityMark)
        return false;
    return !PathAfterScheme().IsEmpty();
}

ConstData URLInfo::Path() const {
    if (pathStart)
        return ConstData(pathStart, PathEnd());
    if (!HasPath())
        throw NoPathError();
    return PathAfterScheme();
}

ConstData URLInfo::Query() const {
    if (!queryMark)
        throw NoQueryError();
    return ConstData(queryMark + 1, fragmentMark ? fragmentMark : textEnd);
}

ConstData URLInfo::Fragment() const {
    if (!fragmentMark)
        throw NoFragmentError();
    return ConstData(fragmentMark + 1, textEnd);
}

bool PercentAwareEqual(ConstData a, ConstData b) {
    const char* p = a.begin;
    const char* q = b.begin;
    while (p != a.end && q != b.end) {
        if (NextDecodedByte(p, a.end) != NextDecodedByte(q, b.end))
            return false;
    }
    return p == a.end && q == b.end;
}

bool PathEqual(ConstData a, ConstData b) {
    if (a == b)
        return true;
    if (BeginsWithSlash(a) != BeginsWithSlash(b))
        return false;
    PathSegmentWalker left(a);
    PathSegmentWalker right(b);
    while (!left.AtEnd() && !right.AtEnd()) {
        PathSegment one(left.Next());
        PathSegment other(right.Next());
        if (!PercentAwareEqual(one.name, other.name) || one.parameters != other.parameters)
            return false;
    }
    return left.AtEnd() && right.AtEnd();
}

bool URLComponentsEqual(const URLInfo& a, const URLInfo& b) {
    if (a.HasScheme() != b.HasScheme())
        return false;
    if (a.HasScheme() && a.Scheme() != b.Scheme())
        return false;
    if (a.IsOpaque() != b.IsOpaque())
        return false;
    if (a.IsOpaque())
        return PercentAwareEqual(a.SchemeSpecificPart(), b.SchemeSpecificPart());
    if (a.HasAuthority() != b.HasAuthority())
        return false;
    if (a.HasAuthority() && !PercentAwareEqual(a.Authority(), b.Authority()))
        return false;
    if (a.HasPath() != b.HasPath())
        return false;
    if (a.HasPath() && !PathEqual(a.Path(), b.Path()))
        return false;
    if (a.HasQuery() != b.HasQuery())
        return false;
    if (a.HasQuery() && !PercentAwareEqual(a.Query(), b.Query()))
        return false;
    if (a.HasFragment() != b.HasFragment())
        return false;
    return !a.HasFragment() || PercentAwareEqual(a.Fragment(), b.Fragment());
}

bool URLsEqual(ConstData a, ConstData b) {
    if (a == b)
        return true;
    return URLComponentsEqual(URLInfo(a), URLInfo(b));
}

ConstData FirstPathSegment(const char* position, const char* end) {
    const char* nameStart = position != end && *position == '/' ? position + 1 : position;
    return ConstData(position, Find(nameStart, end, '/'));
}

PathSegment::PathSegment(ConstData segment) {
    const char* semicolon = Find(segment.begin, segment.end, ';');
    name = ConstData(segment.begin, semicolon);
    parameters = ConstData(semicolon, segment.end);
}

PathSegmentWalker::PathSegmentWalker(ConstData path) : rest(path) {
    if (BeginsWithSlash(rest))
        rest.AdvanceTo(1);
    atEnd = rest.IsEmpty();
}

ConstData PathSegmentWalker::Next() {
    const char* slash = Find(rest.begin, rest.end, '/');
    ConstData segment(rest.begin, slash);
    if (slash == rest.end) {
        atEnd = true;
        rest = ConstData(rest.end, rest.end);
    } else {
        rest = ConstData(slash + 1, rest.end);
    }
    return segment;
}

bool PathSegmentWalker::LastSegment(ConstData path, ConstData& segment) {
    if (BeginsWithSlash(path))
        path.AdvanceTo(1);
    if (path.IsEmpty())
        return false;
    const char* start = path.end;
    while (start != path.begin && start[-1] != '/')
        --start;
    segment = ConstData(start, path.end);
    return true;
}

std::string LastURLPathComponent(const URLInfo& url) {
    ConstData segment;
    if (!url.HasPath() || !PathSegmentWalker::LastSegment(url.Path(), segment))
        throw URLHasNoLastComponent();
    ConstData name = PathSegment(segment).name;
    if (name.IsEmpty())
        return std::string();
    // Decoding never lengthens, and an unfinished escape at the end is
    // flushed literally rather than dropped, so the input's size suffices.
    std::string decoded(name.Size(), '\0');
    WritableRange output(&decoded[0], &decoded[0] + decoded.size());
    URLDecoder decoder;
    decoder.Filter(name, output);
    decoder.Flush(output);
    decoded.resize(static_cast<size_t>(output.next - &decoded[0]));
    if (decoded.size() > lastComponentCapacity)
        decoded.resize(lastComponentCapacity);
    return decoded;
}
