#include "foundation/URLParts.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Composed(const URLParts& parts) {
    return ToStdString(parts.Compose().Range());
}

OwnedData Text(const char* url) {
    return OwnedData(ConstData(url));
}
} // namespace

TEST(URLParts, DecomposeAndComposeGiveTheURLBack) {
    const char* urls[] = {
        "s://u:p@h:81/a/b?q#f", "s:a?b#f", "//h/p",     "s://h",      "s:///x",
        "s://[::1]:8080/x",     "/a/b?q",  "s://h?q#f", "mailto:x@y", "s://h/a%2Fb%20c",
    };
    for (const char* url : urls)
        EXPECT_EQ(url, Composed(URLParts(Text(url)))) << url;
}

// Bytes of the user information or of a host that would end those parts
// early are percent-encoded, so the composed text names the same user, host
// and port as the parts.
TEST(URLParts, ComposedAuthorityNamesTheSameHostAndPort) {
    struct Case {
        const char* userInfo; // null: none
        const char* host;
        const char* composed;
    } cases[] = {
        {nullptr, "h", "s://h:81/"},
        {"u:p", "h", "s://u:p@h:81/"},
        {"u[x]", "host", "s://u%5bx%5d@host:81/"},
        {"a@b", "h", "s://a%40b@h:81/"},
        {"u/p?q#", "h", "s://u%2fp%3fq%23@h:81/"},
        {nullptr, "evil@good", "s://evil%40good:81/"},
        {nullptr, "h/x", "s://h%2fx:81/"},
        {nullptr, "h[::1]", "s://%5bh%5b%3a%3a1%5d%5d:81/"},
        {nullptr, "[::1]x", "s://%5b%3a%3a1%5dx:81/"},
        {nullptr, "[::1]", "s://[::1]:81/"},
        {nullptr, "a%41b", "s://a%41b:81/"},
    };
    for (const Case& c : cases) {
        URLParts parts;
        parts.SetScheme("s");
        if (c.userInfo)
            parts.SetUserInfo(ConstData(c.userInfo));
        parts.SetHost(ConstData(c.host));
        parts.SetPort(81);
        parts.SetPath(ConstData("/"));
        std::string composed = Composed(parts);
        EXPECT_EQ(c.composed, composed) << c.host;
        URLInfo read(ConstDataOfStdString(composed));
        ASSERT_TRUE(read.HasPort()) << composed;
        EXPECT_EQ(81u, read.Port()) << composed;
        EXPECT_EQ(c.userInfo != nullptr, read.HasUserInfo()) << composed;
    }
    // A URL whose host holds a literal after a name composes to one that
    // names the parse's host and port.
    URLParts odd(Text("http://h[::1]:80/p"));
    EXPECT_EQ("http://%5bh%5b%3a%3a1%5d%5d:80/p", Composed(odd));
}

TEST(URLParts, ComposeAfterChangingAPart) {
    URLParts dots(Text("s://h/a/./b/../c"));
    dots.SetScheme("t");
    EXPECT_EQ("t://h/a/c", Composed(dots));

    URLParts port(Text("http://u@h/x?y"));
    port.SetScheme("https");
    port.SetPort(8443);
    EXPECT_EQ("https://u@h:8443/x?y", Composed(port));

    URLParts ipv6;
    ipv6.SetScheme(ConstData("s"));
    ipv6.SetHost(ConstData("::1"));
    EXPECT_EQ("s://[::1]", Composed(ipv6));
    ipv6.SetHost(ConstData("[::2]"));
    EXPECT_EQ("[::2]", *ipv6.GetHost()) << "a bracketed host is kept as it is";

    URLParts relative;
    relative.SetPath(ConstData("a:b/c"));
    EXPECT_EQ("a%3ab/c", Composed(relative));
    relative.SetPath(ConstData("a b/c:d"));
    EXPECT_EQ("a b/c:d", Composed(relative)) << "only a first segment with a colon is encoded";
    relative.SetPath(ConstData("x y:z"));
    EXPECT_EQ("x%20y%3az", Composed(relative));
}

TEST(URLParts, HostlessPathsAreWrittenUnchanged) {
    URLParts schemed;
    schemed.SetScheme("s");
    schemed.SetPath(ConstData("a:b/../c"));
    EXPECT_EQ("s:a:b/../c", Composed(schemed));

    URLParts rooted;
    rooted.SetPath(ConstData("/a:b/./c"));
    EXPECT_EQ("/a:b/./c", Composed(rooted));
}

TEST(URLParts, PathUnderAHostIsRootedWithDotSegmentsRemoved) {
    struct {
        const char* path;
        const char* composed;
    } const cases[] = {
        {"/a/./b/../c", "s://h/a/c"},
        {"a/b", "s://h/a/b"},
        {"/a/../c", "s://h/c"},
        {"/../a", "s://h/a"},
        {"/a/b/..", "s://h/a/"},
        {"/a/.", "s://h/a/"},
        {"", "s://h/"},
        {"/a/b/../../..", "s://h/"},
        {"//x", "s://h//x"},
        {"/a/..b/.c", "s://h/a/..b/.c"},
    };
    for (const auto& c : cases) {
        URLParts parts;
        parts.SetScheme("s");
        parts.SetHost(ConstData("h"));
        parts.SetPath(ConstData(c.path));
        EXPECT_EQ(c.composed, Composed(parts)) << c.path;
    }
}

TEST(URLParts, SchemeSpecificPartReplacesAuthorityPathAndQuery) {
    URLParts parts(Text("s://h/p?q#f"));
    parts.SetSchemeSpecificPart(ConstData("opaque"));
    EXPECT_EQ("s:opaque#f", Composed(parts));
}

TEST(URLParts, CopiesOwnTheirParts) {
    OwnedData text = Text("s://h/p");
    URLParts original(text);
    URLParts copy(original);
    text.Assign(ConstData("t://g/q"));
    original.SetHost(ConstData("other"));
    EXPECT_EQ("s://h/p", Composed(copy));
    EXPECT_EQ("s://other/p", Composed(original));
}

TEST(URLParts, AnInvalidPortFailsTheDecomposition) {
    EXPECT_THROW(URLParts(Text("s://h:99999999999/")), InvalidPortNumber);
}

TEST(RemoveDotSegments, FollowsTheMergeRules) {
    struct {
        const char* in;
        const char* out;
    } const cases[] = {
        {"/a/b/c/./../../g", "/a/g"},
        {"mid/content=5/../6", "mid/6"},
        {"../a", "a"},
        {"./a", "a"},
        {".", ""},
        {"..", ""},
        {"/./", "/"},
        {"/.", "/"},
        {"/..", "/"},
        {"a/..", "/"},
        {"/a//../b", "/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, RemoveDotSegments(ConstData(c.in))) << c.in;
}
