#pragma once
// URLParts: an editable set of owned URL parts that rebuilds a URL text.
#include "foundation/ConstData.h"
#include "foundation/URLInfo.h"

#include <cstdint>
#include <optional>
#include <string>

// Eight optional parts, each an owned copy or nothing. Copying copies every
// part. Parts are held as they stand in a URL text, without decoding.
class URLParts {
public:
    URLParts() {}
    // All parts empty, then Decompose of the text's parse.
    explicit URLParts(const OwnedData& url);

    // Copies the parts that the URL has: the scheme; for an opaque URL the
    // scheme-specific part; otherwise the user information, the host, the
    // port (InvalidPortNumber when it is not a 32-bit numeral), the path and
    // the query; then the fragment. Parts the URL lacks keep their values.
    void Decompose(const URLInfo& url);

    void SetScheme(ConstData scheme) { this->scheme = ToStdString(scheme); }
    void SetScheme(const char* scheme) { SetScheme(ConstData(scheme)); }
    void SetSchemeSpecificPart(ConstData part) { schemeSpecificPart = ToStdString(part); }
    void SetUserInfo(ConstData userInfo) { this->userInfo = ToStdString(userInfo); }
    // A host that contains ":" and does not begin with "[" (an IPv6 address)
    // is stored enclosed in "[" and "]".
    void SetHost(ConstData host);
    void SetPort(uint32_t port) { this->port = port; }
    void SetPath(ConstData path) { this->path = ToStdString(path); }
    void SetQuery(ConstData query) { this->query = ToStdString(query); }
    void SetFragment(ConstData fragment) { this->fragment = ToStdString(fragment); }

    const std::optional<std::string>& GetScheme() const { return scheme; }
    const std::optional<std::string>& GetSchemeSpecificPart() const { return schemeSpecificPart; }
    const std::optional<std::string>& GetUserInfo() const { return userInfo; }
    const std::optional<std::string>& GetHost() const { return host; }
    const std::optional<uint32_t>& GetPort() const { return port; }
    const std::optional<std::string>& GetPath() const { return path; }
    const std::optional<std::string>& GetQuery() const { return query; }
    const std::optional<std::string>& GetFragment() const { return fragment; }

    // The URL text: scheme and ":"; then either the scheme-specific part, or
    // "//" with user information, host and port (bytes of the user
    // information and of a host name that would change where the authority's
    // parts end are percent-encoded, so the text names the parts' host and
    // port and no other), followed by the path (with
    // dot segments removed under a host, and a colon in the first segment of
    // a relative path escaped) and "?" with the query; then "#" with the
    // fragment.
    OwnedData Compose() const;

private:
    std::optional<std::string> scheme;
    std::optional<std::string> schemeSpecificPart;
    std::optional<std::string> userInfo;
    std::optional<std::string> host;
    std::optional<uint32_t> port;
    std::optional<std::string> path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

// The path with its "." and ".." segments removed, after the rules of
// RFC 3986 for merging paths. Removing the last output segment first drops
// one trailing "/" of the output, then cuts it at its last "/".
std::string RemoveDotSegments(ConstData path);
