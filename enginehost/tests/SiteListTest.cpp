#include "enginehost/SiteList.h"

#include "FakeSubsectionStore.h"
#include "enginehost/ClientStorage.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void PutNumber(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A text field with its terminating NUL counted in the length.
void PutText(std::string& out, const std::string& text) {
    out += '[';
    PutNumber(out, static_cast<uint32_t>(text.size() + 1));
    out += ']';
    out += text;
    out += '\0';
}

struct SiteFile {
    std::string version = ">Version 1.1.3";
    std::string kind = ">Master Action Site";
    std::string url = "http://example.test/site";
    uint32_t order = 0;
    uint32_t firstTime = 100;
    uint32_t secondTime = 200;
    std::string numbers = "3, 1, 4";

    std::string Bytes() const {
        std::string out;
        PutText(out, ">Ostrival Site Data File");
        PutText(out, version);
        PutText(out, kind);
        PutText(out, url);
        PutNumber(out, order);
        PutText(out, "skipped");
        PutNumber(out, firstTime);
        PutNumber(out, secondTime);
        PutNumber(out, 9);
        for (uint32_t value : {11u, 22u, 33u, 44u})
            PutNumber(out, value);
        PutText(out, numbers);
        return out;
    }
};

class SiteRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearStorageLocations();
        ClearSiteList();
        SetStorageFolder(folder.Path());
    }
    void TearDown() override {
        ClearSiteList();
        ClearStorageLocations();
    }
    void WriteSite(const char* name, const std::string& bytes) {
        FileLocation site = GetDataFolder().Child(name);
        CreateDirectoryA(site.CStr(), nullptr);
        CreateDirectoryA(SiteLocalFolder(site).CStr(), nullptr);
        WriteTestFile(SiteDataFileLocation(name), bytes);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (SiteRecord* record = GetFirstSiteRecord(); record; record = record->next)
            names.push_back(record->siteName.CStr());
        return names;
    }
    TestFolder folder;
};

TEST_F(SiteRecordTest, ReadsEveryField) {
    SiteFile file;
    file.url = "http://example.test/a%20b";
    file.order = 7;
    WriteSite("one", file.Bytes());
    SiteData data;
    ASSERT_TRUE(ReadSiteDataFile("one", data));
    EXPECT_EQ(std::string(data.url.Range().begin, data.url.Range().Size()), file.url);
    EXPECT_TRUE(data.kind.actionSite);
    EXPECT_EQ(data.order, 7u);
    EXPECT_EQ(data.firstTime, Time(100 * MakeOneSecond()));
    EXPECT_EQ(data.secondTime, Time(200 * MakeOneSecond()));
    EXPECT_EQ(data.valueA, 11);
    EXPECT_EQ(data.valueB, 22);
    EXPECT_EQ(data.valueC, 33);
    EXPECT_EQ(data.valueD, 44);
    EXPECT_EQ(data.versionNumbers[0], 3);
    EXPECT_EQ(data.versionNumbers[2], 4);
    EXPECT_EQ(data.versionNumbers[3], 0);

    EXPECT_TRUE(BuildSiteList());
    SiteRecord* record = GetFirstSiteRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->decodedUrl.CStr(), "http://example.test/a b");
    EXPECT_STREQ(record->siteFolder.CStr(), GetDataFolder().Child("one").CStr());
    EXPECT_EQ(GetSecondarySiteRecord(), nullptr);
}

TEST_F(SiteRecordTest, OlderVersionsHaveNoVersionNumbers) {
    SiteFile file;
    file.version = ">Version 1.0.9";
    std::string bytes = file.Bytes();
    WriteSite("old", bytes.substr(0, bytes.size() - (1 + 4 + 1 + file.numbers.size() + 1)));
    SiteData data;
    ASSERT_TRUE(ReadSiteDataFile("old", data));
    EXPECT_EQ(data.versionNumbers[0], 0);
}

TEST_F(SiteRecordTest, BrokenFilesAreNotRead) {
    SiteFile unknownVersion;
    unknownVersion.version = ">Version 1.0.4";
    std::string good = SiteFile().Bytes();
    std::string badMark = good;
    badMark[0] = '(';
    std::string badHeader = good;
    badHeader[5] = 'o';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown version", unknownVersion.Bytes()},
        {"short file", good.substr(0, good.size() - 3)},
        {"bad mark", badMark},
        {"bad header", badHeader},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        WriteSite("broken", c.bytes);
        SiteData data;
        EXPECT_FALSE(ReadSiteDataFile("broken", data)) << c.what;
    }
    SiteData unused;
    EXPECT_FALSE(ReadSiteDataFile("missing", unused));
    EXPECT_FALSE(BuildSiteList());
    EXPECT_EQ(GetFirstSiteRecord(), nullptr);
}

TEST_F(SiteRecordTest, TextLengthLimit) {
    for (uint32_t length : {1023u, 1024u}) {
        SiteFile file;
        file.url = std::string(length - 1, 'u');
        WriteSite("long", file.Bytes());
        SiteData data;
        EXPECT_EQ(ReadSiteDataFile("long", data), length < 1024) << length;
    }
    // A length of 0 is an empty text without a NUL.
    std::string bytes;
    PutText(bytes, ">Ostrival Site Data File");
    PutText(bytes, ">Version 1.1.3");
    bytes += '[';
    PutNumber(bytes, 0);
    bytes += ']';
    PutText(bytes, "http://x.test/");
    PutNumber(bytes, 0);
    PutText(bytes, "");
    for (int i = 0; i < 7; ++i)
        PutNumber(bytes, 0);
    PutText(bytes, "");
    WriteSite("empty-kind", bytes);
    SiteData data;
    ASSERT_TRUE(ReadSiteDataFile("empty-kind", data));
    EXPECT_FALSE(data.kind.actionSite);
}

TEST_F(SiteRecordTest, ListOrderAndSkippedFolders) {
    const struct {
        const char* name;
        uint32_t order;
    } sites[] = {{"b", 2}, {"c", 1}, {"a", 1}};
    for (const auto& site : sites) {
        SiteFile file;
        file.url = std::string("http://x.test/") + site.name;
        file.order = site.order;
        WriteSite(site.name, file.Bytes());
    }
    WriteSite("__Global", SiteFile().Bytes());
    SiteFile kept;
    kept.url = "http://x.test/ok";
    kept.order = 3;
    WriteSite("__okSite", kept.Bytes());
    WriteTestFile(GetDataFolder().Child("plainfile"), "not a folder");
    uint32_t generation = GetSiteListGeneration();
    EXPECT_TRUE(BuildSiteList());
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "b", "__okSite"}));
    EXPECT_EQ(GetSiteListGeneration(), generation + 4);
    EXPECT_TRUE(BuildSiteList());
    EXPECT_EQ(GetSiteListGeneration(), generation + 12) << "four removals and four insertions";
}

TEST_F(SiteRecordTest, SameUrlKeepsTheLaterSecondTime) {
    const struct {
        uint32_t first, second;
        const char* kept;
    } cases[] = {{200, 200, "a"}, {100, 300, "b"}, {300, 100, "a"}};
    for (const auto& c : cases) {
        SiteFile a, b;
        a.secondTime = c.first;
        b.secondTime = c.second;
        WriteSite("a", a.Bytes());
        WriteSite("b", b.Bytes());
        BuildSiteList();
        EXPECT_EQ(Names(), std::vector<std::string>{c.kept}) << c.first << " " << c.second;
    }
}

TEST_F(SiteRecordTest, AddKeepsAnEqualRecordAndReplacesAChangedOne) {
    SiteData data;
    data.url = OwnedData(ConstData("http://x.test/"));
    SiteRecord* first = AddSiteRecord(folder.Path(), Stringy("Site"), data);
    EXPECT_EQ(AddSiteRecord(folder.Path(), Stringy("SITE"), data), first);
    data.kind.customSite = true;
    SiteRecord* changed = AddSiteRecord(folder.Path(), Stringy("site"), data);
    EXPECT_EQ(Names(), std::vector<std::string>{"site"});
    EXPECT_TRUE(changed->kind.customSite);
    EXPECT_EQ(FindSiteRecordByUrl(ConstData("http://x.test/")), changed);
    EXPECT_EQ(FindSiteRecordByUrl(ConstData("")), nullptr);
    SiteRecord stranger;
    RemoveSiteRecord(&stranger);
    EXPECT_EQ(Names(), std::vector<std::string>{"site"});
}

TEST(SiteKindTest, Parsing) {
    const struct {
        const char* text;
        bool action, operatorSite, custom;
        uint32_t number;
        const char* operatorName;
        const char* customName;
    } cases[] = {
        {">Sarnic Remote Site", false, false, false, 0, "", ""},
        {">Master Action Site", true, false, false, 0, "", ""},
        {">Master Action Site2", false, false, false, 0, "", ""},
        {">Operator Action Site:12:Jo:e", true, true, false, 12, "Jo:e", ""},
        {">Operator Action Site:1x:Joe", false, false, false, 0, "", ""},
        {">Operator Action Site:12", false, false, false, 0, "", ""},
        {">Operator Action Site12:Joe", false, false, false, 0, "", ""},
        {">Operator Action Site:4294967194:J", true, true, false, 4294967194u, "J", ""},
        {">Operator Action Site:4294967195:J", true, true, false, 4294967195u, "J", ""},
        {">Operator Action Site:42949671950:J", false, false, false, 0, "", ""},
        {">Operator Action Site:4294967199:J", true, true, false, 4294967199u, "J", ""},
        {">Custom Site:Mine", false, false, true, 0, "", "Mine"},
        {">Custom SiteMine", false, false, false, 0, "", ""},
    };
    for (const auto& c : cases) {
        SiteKind kind = ParseSiteKind(ConstData(c.text));
        EXPECT_EQ(kind.actionSite, c.action) << c.text;
        EXPECT_EQ(kind.operatorSite, c.operatorSite) << c.text;
        EXPECT_EQ(kind.customSite, c.custom) << c.text;
        EXPECT_EQ(kind.operatorNumber, c.number) << c.text;
        EXPECT_STREQ(kind.operatorName.CStr(), c.operatorName) << c.text;
        EXPECT_STREQ(kind.customSiteName.CStr(), c.customName) << c.text;
    }
    EXPECT_TRUE(ParseSiteKind(ConstData(">Custom Site:A")) == ParseSiteKind(ConstData(">Custom Site:A")));
    EXPECT_FALSE(ParseSiteKind(ConstData(">Custom Site:A")) == ParseSiteKind(ConstData(">Custom Site:B")));
}

TEST(LookupCustomSiteTest, BufferSizes) {
    FakeSubsectionStore store;
    store.values["mine"] = "http://custom.test/";
    const uint32_t length = 19;
    std::vector<char> out(64, 'x');
    EXPECT_THROW(LookupCustomSite(store, ConstData("mine"), out.data(), length), LookupCustomSiteResultBufTooSmall);
    LookupCustomSite(store, ConstData("mine"), out.data(), length + 1);
    EXPECT_STREQ(out.data(), "http://custom.test/");
    LookupCustomSite(store, ConstData("other"), out.data(), 1);
    EXPECT_STREQ(out.data(), "");
}

} // namespace
