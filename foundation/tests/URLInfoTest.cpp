#include "foundation/URLInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The text of a part, or a marker when asking for it throws.
template <typename Get> std::string PartOf(Get get) {
    try {
        return ToStdString(get());
    } catch (const InvalidURLInfoUse&) {
        return "<none>";
    }
}

const char* none = "<none>";

struct PartsCase {
    const char* url;
    const char* scheme;
    const char* authority;
    const char* userInfo;
    const char* host;
    const char* path;
    const char* query;
    const char* fragment;
};

const PartsCase partsCases[] = {
    {"s://u:p@h:81/a/b?q#f", "s", "u:p@h:81", "u:p", "h", "/a/b", "q", "f"},
    {"c:/x", "c", none, none, none, "/x", none, none},
    {"//h/p", none, "h", none, "h", "/p", none, none},
    {"s:a?b", "s", none, none, none, "a?b", none, none},
    {"s://[::1]:8080/x", "s", "[::1]:8080", none, "[::1]", "/x", none, none},
    {"s://h", "s", "h", none, "h", none, none, none},
    {"s://a@b@h:1/p", "s", "a@b@h:1", "a@b", "h", "/p", none, none},
    {"s://h?a/b:c#d?e", "s", "h", none, "h", none, "a/b:c", "d?e"},
    {"s://h/p/q:r@s", "s", "h", none, "h", "/p/q:r@s", none, none},
    {"/a/b//c", none, none, none, none, "/a/b//c", none, none},
    {"a/b", none, none, none, none, "a/b", none, none},
    {"mailto:x:y", "mailto", none, none, none, "x:y", none, none},
    {"s:#f", "s", none, none, none, none, none, "f"},
    {"", none, none, none, none, none, none, none},
    {"s:///x", "s", "", none, "", "/x", none, none},
    {"s://h#x/y", "s", "h", none, "h", none, none, "x/y"},
};
} // namespace

TEST(URLInfo, FindsEachPartOfTheGenericSyntax) {
    for (const PartsCase& c : partsCases) {
        URLInfo url{ConstData(c.url)};
        EXPECT_EQ(c.scheme, PartOf([&] { return url.Scheme(); })) << c.url;
        EXPECT_EQ(c.authority, PartOf([&] { return url.Authority(); })) << c.url;
        EXPECT_EQ(c.userInfo, PartOf([&] { return url.UserInfo(); })) << c.url;
        EXPECT_EQ(c.host, PartOf([&] { return url.Host(); })) << c.url;
        EXPECT_EQ(c.path, PartOf([&] { return url.Path(); })) << c.url;
        EXPECT_EQ(c.query, PartOf([&] { return url.Query(); })) << c.url;
        EXPECT_EQ(c.fragment, PartOf([&] { return url.Fragment(); })) << c.url;
        EXPECT_EQ(c.path != none, url.HasPath()) << c.url;
        EXPECT_EQ(c.query != none, url.HasQuery()) << c.url;
        EXPECT_EQ(c.fragment != none, url.HasFragment()) << c.url;
    }
}

TEST(URLInfo, OpaqueURLsHaveASchemeSpecificPartAndNoQuery) {
    URLInfo opaque{ConstData("s:a?b#f")};
    EXPECT_TRUE(opaque.IsOpaque());
    EXPECT_EQ("a?b", ToStdString(opaque.SchemeSpecificPart()));
    EXPECT_FALSE(opaque.HasQuery());

    URLInfo hierarchical{ConstData("s://h/p#f")};
    EXPECT_FALSE(hierarchical.IsOpaque());
    EXPECT_EQ("//h/p", ToStdString(hierarchical.SchemeSpecificPart()));
    EXPECT_FALSE(URLInfo(ConstData("//h")).IsOpaque()) << "no scheme, so not opaque";
    EXPECT_THROW(URLInfo(ConstData("//h")).SchemeSpecificPart(), NoSchemeError);
}

TEST(URLInfo, MissingPartsThrowTheirOwnErrorsWithTheirMessages) {
    URLInfo url{ConstData("p")};
    struct {
        void (*ask)(const URLInfo&);
        const char* message;
    } const cases[] = {
        {[](const URLInfo& u) { u.Scheme(); }, "URLInfo: Attempt to use missing Scheme."},
        {[](const URLInfo& u) { u.Authority(); }, "URLInfo: Attempt to use missing Authority."},
        {[](const URLInfo& u) { u.UserInfo(); }, "URLInfo: Attempt to use missing UserInfo."},
        {[](const URLInfo& u) { u.Host(); }, "URLInfo: Attempt to use missing Host."},
        {[](const URLInfo& u) { u.Port(); }, "URLInfo: Attempt to use missing Port."},
        {[](const URLInfo& u) { u.Query(); }, "URLInfo: Attempt to use missing Query."},
        {[](const URLInfo& u) { u.Fragment(); }, "URLInfo: Attempt to use missing Fragment."},
    };
    for (const auto& c : cases) {
        try {
            c.ask(url);
            ADD_FAILURE() << c.message;
        } catch (const InvalidURLInfoUse& failure) {
            EXPECT_STREQ(c.message, failure.what());
        }
    }
    try {
        URLInfo(ConstData("s://h")).Path();
        ADD_FAILURE() << "an authority without a path start has no path";
    } catch (const NoPathError& failure) {
        EXPECT_STREQ("URLInfo: Attempt to use missing Path.", failure.what());
    }
    EXPECT_THROW(URLInfo(ConstData("s://h")).UserInfo(), NoUserInfoError);
}

TEST(URLInfo, PortIsADecimalNumeralWithinThirtyTwoBits) {
    struct {
        const char* url;
        bool hasPort;
        uint32_t port; // 0: Port throws
    } const cases[] = {
        {"s://h:81/x", true, 81},      {"s://h:4294967295", true, 4294967295u},
        {"s://h:/x", false, 0},        {"s://h", false, 0},
        {"s://h:4294967296", true, 0}, {"s://h:99999999999/", true, 0},
        {"s://h:8a/", true, 0},        {"s://u:1@h/", false, 0},
        {"s://[::1]/", false, 0},      {"s://[::1]:443?q", true, 443},
    };
    for (const auto& c : cases) {
        URLInfo url{ConstData(c.url)};
        EXPECT_EQ(c.hasPort, url.HasPort()) << c.url;
        if (!c.hasPort) {
            EXPECT_THROW(url.Port(), NoPortError) << c.url;
        } else if (c.port == 0) {
            EXPECT_THROW(url.Port(), InvalidPortNumber) << c.url;
        } else {
            EXPECT_EQ(c.port, url.Port()) << c.url;
        }
    }
}

TEST(URLInfo, HostWithoutBracketsDropsOnlyAnEnclosingPair) {
    struct {
        const char* url;
        const char* host;
    } const cases[] = {{"s://[::1]:80/", "::1"}, {"s://h/", "h"}, {"s://[]/", ""}, {"s://[/", "["}, {"s://u@[a]", "a"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.host, ToStdString(URLInfo(ConstData(c.url)).HostWithoutBrackets())) << c.url;
}

TEST(URLInfo, AssignParsesTheNewText) {
    OwnedData first(ConstData("s://h/a"));
    OwnedData second(ConstData("t:x"));
    URLInfo url(first);
    url.Assign(second);
    EXPECT_EQ("t", ToStdString(url.Scheme()));
    EXPECT_TRUE(url.IsOpaque());
    EXPECT_FALSE(url.HasAuthority());
    EXPECT_EQ(second.Range().begin, url.Text().begin) << "the parse points into the text, not a copy";
}

TEST(PercentAwareEqual, ComparesDecodedBytes) {
    struct {
        const char* a;
        const char* b;
        bool equal;
    } const cases[] = {
        {"a%41", "aA", true}, {"%4a", "%4A", true}, {"%4a", "J", true},   {"a%4", "a%4", true},
        {"%4", "%", false},   {"%", "%", true},     {"%zz", "%zz", true}, {"ab", "abc", false},
        {"", "", true},       {"%25", "%", true},   {"a", "A", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.equal, PercentAwareEqual(ConstData(c.a), ConstData(c.b))) << c.a << " " << c.b;
}

TEST(PathEqual, ComparesSegmentNamesDecodedAndParametersExactly) {
    struct {
        const char* a;
        const char* b;
        bool equal;
    } const cases[] = {
        {"/a/b", "/a/b", true},  {"/a%2Fb", "/a/b", false}, {"/a%41/b", "/aA/b", true}, {"/a;x", "/a;x", true},
        {"/a;x", "/a;X", false}, {"/%41;x", "/A;x", true},  {"/a;%41", "/a;A", false},  {"/a", "a", false},
        {"/a/", "/a", false},    {"", "/", false},          {"a/b", "a/%62", true},     {"/a/b", "/a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.equal, PathEqual(ConstData(c.a), ConstData(c.b))) << c.a << " " << c.b;
}

TEST(URLsEqual, DecidesWhetherTwoURLsNameTheSameResource) {
    struct {
        const char* a;
        const char* b;
        bool equal;
    } const cases[] = {
        {"s://h/a%41", "s://h/aA", true}, {"S://h/", "s://h/", false},   {"s://h/a;x", "s://h/a;X", false},
        {"s:%41", "s:A", true},           {"s:a", "s:/a", false},        {"s://h", "s://h/", false},
        {"s://%68/", "s://h/", true},     {"s://h/?q", "s://h/", false}, {"s://h/?%71", "s://h/?q", true},
        {"s://h/#f", "s://h/#%66", true}, {"s://h/#f", "s://h/", false}, {"//h/x", "s://h/x", false},
        {"s:x#f", "s:x#g", true},
    };
    for (const auto& c : cases) {
        OwnedData a{ConstData(c.a)};
        OwnedData b{ConstData(c.b)};
        EXPECT_EQ(c.equal, URLsEqual(a, b)) << c.a << " " << c.b;
        EXPECT_EQ(c.equal, URLsEqual(b, a)) << c.b << " " << c.a;
    }
}

TEST(PathSegments, WalkFromTheFirstAndFindTheLast) {
    struct {
        const char* path;
        std::vector<std::string> segments;
    } const cases[] = {
        {"", {}},
        {"/", {}},
        {"/a", {"a"}},
        {"a/b", {"a", "b"}},
        {"/a/", {"a", ""}},
        {"//", {"", ""}},
        {"/a;p/b", {"a;p", "b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> walked;
        for (PathSegmentWalker walker{ConstData(c.path)}; !walker.AtEnd();)
            walked.push_back(ToStdString(walker.Next()));
        EXPECT_EQ(c.segments, walked) << c.path;
        ConstData last;
        EXPECT_EQ(!c.segments.empty(), PathSegmentWalker::LastSegment(ConstData(c.path), last)) << c.path;
        if (!c.segments.empty()) {
            EXPECT_EQ(c.segments.back(), ToStdString(last)) << c.path;
        }
    }

    const char* path = "/a/b";
    EXPECT_EQ("/a", ToStdString(FirstPathSegment(path, path + 4)));
    EXPECT_EQ("b", ToStdString(FirstPathSegment(path + 3, path + 4)));
    EXPECT_EQ("", ToStdString(FirstPathSegment(path + 4, path + 4)));

    PathSegment segment{ConstData("n;p;q")};
    EXPECT_EQ("n", ToStdString(segment.name));
    EXPECT_EQ(";p;q", ToStdString(segment.parameters));
}

TEST(LastURLPathComponent, DecodesTheLastSegmentName) {
    struct {
        const char* url;
        const char* name; // null: URLHasNoLastComponent
    } const cases[] = {
        {"s://h/dir/file%20name;v", "file name"},
        {"s://h/", nullptr},
        {"s://h", nullptr},
        {"s://h/dir/", ""},
        {"s://h/a.txt?x=/y#z", "a.txt"},
        {"s:file", "file"},
        {"s://h/100%", "100%"},
        {"s://h/a%4", "a%4"},
        {"s:", nullptr},
    };
    for (const auto& c : cases) {
        URLInfo url{ConstData(c.url)};
        if (c.name) {
            EXPECT_EQ(c.name, LastURLPathComponent(url)) << c.url;
        } else {
            EXPECT_THROW(LastURLPathComponent(url), URLHasNoLastComponent) << c.url;
        }
    }
}

TEST(LastURLPathComponent, KeepsTheFirst256DecodedBytes) {
    std::string url = "s://h/";
    for (int i = 0; i < 300; ++i)
        url += "%41";
    std::string name = LastURLPathComponent(URLInfo(ConstDataOfStdString(url)));
    EXPECT_EQ(std::string(256, 'A'), name);
}
