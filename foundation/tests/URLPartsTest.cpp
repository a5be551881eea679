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
