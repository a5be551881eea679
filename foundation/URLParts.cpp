#include "foundation/URLParts.h"

#include "foundation/URLCoder.h"

#include <string>

namespace {
bool StartsWith(const std::string& text, size_t from, const char* prefix) {
    return text.compare(from, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool RestIs(const std::string& text, size_t from, const char* whole) {
    return text.compare(from, std::string::npos, whole) == 0;
}

// Drops one trailing "/" of the output, then cuts it at its last "/" (or
// empties it when it has none).
void RemoveLastSegment(std::string& output) {
    if (!output.empty() && output.back() == '/')
        output.pop_back();
    size_t slash = output.rfind('/');
    output.erase(slash == std::string::npos ? 0 : slash);
}

// The text of a relative path with its first segment percent-encoded when it
// holds a ":", so that the segment cannot be read back as a scheme.
std::string EscapeRelativePath(const std::string& path) {
    size_t slash = path.find('/');
    size_t firstEnd = slash == std::string::npos ? path.size() : slash;
    if (path.find(':') >= firstEnd)
        return path;
    return URLEncodeString(ConstData(path.data(), firstEnd), URLUserInfoCharacters()) + path.substr(firstEnd);
}

// What may stand in the user information and in a host name of a composed
// URL as it is: the unreserved characters, the sub-delimiters, "%" (the
// parts are held encoded) and, in the user information, ":". Everything
// else is percent-encoded, so that no byte of a part can end the part early
// or move the parse to another host or port.
const CharacterSet& UserInfoKept() {
    static const CharacterSet set =
        CharacterSet().AddRange('A', 'Z').AddRange('a', 'z').AddRange('0', '9').AddAll("-._~!$&'()*+,;=%:");
    return set;
}

const CharacterSet& HostNameKept() {
    static const CharacterSet set =
        CharacterSet().AddRange('A', 'Z').AddRange('a', 'z').AddRange('0', '9').AddAll("-._~!$&'()*+,;=%");
    return set;
}

// A host of one bracketed literal ("[::1]") is written as it is; any other
// host is a name.
std::string ComposedHost(const std::string& host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']' &&
        host.find_first_of("[]/?#@", 1) == host.size() - 1)
        return host;
    return URLEncodeString(ConstDataOfStdString(host), HostNameKept());
}
} // namespace

std::string RemoveDotSegments(ConstData path) {
    // The unread input is in[at..]; a rule that replaces a prefix by "/"
    // moves at to that prefix's last "/", or makes the input "/" itself.
    std::string in = ToStdString(path);
    std::string output;
    size_t at = 0;
    while (at < in.size()) {
        if (StartsWith(in, at, "../")) {
            at += 3;
        } else if (StartsWith(in, at, "./") || StartsWith(in, at, "/./")) {
            at += 2;
        } else if (RestIs(in, at, "/.")) {
            in = "/";
            at = 0;
        } else if (StartsWith(in, at, "/../")) {
            at += 3;
            RemoveLastSegment(output);
        } else if (RestIs(in, at, "/..")) {
            RemoveLastSegment(output);
            in = "/";
            at = 0;
        } else if (RestIs(in, at, ".") || RestIs(in, at, "..")) {
            break;
        } else {
            size_t segmentEnd = in.find('/', in[at] == '/' ? at + 1 : at);
            if (segmentEnd == std::string::npos)
                segmentEnd = in.size();
            output.append(in, at, segmentEnd - at);
            at = segmentEnd;
        }
    }
    return output;
}

URLParts::URLParts(const OwnedData& url) {
    Decompose(URLInfo(url));
}

void URLParts::Decompose(const URLInfo& url) {
    if (url.HasScheme())
        SetScheme(url.Scheme());
    if (url.IsOpaque()) {
        SetSchemeSpecificPart(url.SchemeSpecificPart());
    } else {
        if (url.HasUserInfo())
            SetUserInfo(url.UserInfo());
        if (url.HasAuthority())
            SetHost(url.Host());
        if (url.HasPort())
            SetPort(url.Port());
        if (url.HasPath())
            SetPath(url.Path());
        if (url.HasQuery())
            SetQuery(url.Query());
    }
    if (url.HasFragment())
        SetFragment(url.Fragment());
}

void URLParts::SetHost(ConstData text) {
    std::string value = ToStdString(text);
    if (text.Contains(':') && (text.IsEmpty() || *text.begin != '['))
        value = "[" + value + "]";
    host = std::move(value);
}

OwnedData URLParts::Compose() const {
    std::string url;
    if (scheme)
        url += *scheme + ":";
    if (schemeSpecificPart) {
        url += *schemeSpecificPart;
    } else {
        if (host) {
            url += "//";
            if (userInfo)
                url += URLEncodeString(ConstDataOfStdString(*userInfo), UserInfoKept()) + "@";
            url += ComposedHost(*host);
            if (port)
                url += ":" + std::to_string(*port);
        }
        if (path) {
            if (host) {
                // Dot segments are removed from the rooted path, so that a ".."
                // in the first segment cannot leave an empty segment behind.
                std::string rooted = !path->empty() && (*path)[0] == '/' ? *path : "/" + *path;
                url += RemoveDotSegments(ConstDataOfStdString(rooted));
            } else if (scheme || (!path->empty() && (*path)[0] == '/')) {
                url += *path;
            } else {
                url += EscapeRelativePath(*path);
            }
        }
        if (query)
            url += "?" + *query;
    }
    if (fragment)
        url += "#" + *fragment;
    return OwnedData(ConstDataOfStdString(url));
}
