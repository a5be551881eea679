#include "action/DownloadPrePass.h"

#include "action/ActionSyntaxError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PrePassOutcome {
    std::string items; // "ordinal:name|size|url|algorithm|value|marked" joined with " ; "
    std::string error; // "line: message", or ""
    bool hasItems = false;
};

PrePassOutcome RunPrePass(const char* script) {
    MirrorDownloadActionParser parser;
    DownloadItemList list;
    DottedVersion version;
    PrePassOutcome outcome;
    try {
        PrePass(parser, Stringy(script), list, version, outcome.hasItems, true);
    } catch (const ActionSyntaxError& error) {
        outcome.error = std::to_string(error.Line()) + ": " + error.Message();
    }
    for (size_t i = 0; i < list.Count(); ++i) {
        const DownloadItem& item = list.At(i);
        if (!outcome.items.empty())
            outcome.items += " ; ";
        outcome.items += std::to_string(item.ordinal) + ":" + item.name.CStr() + "|" + item.size.CStr() + "|" +
                         item.url.CStr() + "|" + item.hashAlgorithm.CStr() + "|" + item.hashValue.CStr() + "|" +
                         (item.marked ? "marked" : "unmarked");
    }
    return outcome;
}

} // namespace

TEST(DownloadPrePass, CollectsEveryDownloadWithItsSizeAndHash) {
    struct Case {
        const char* script;
        const char* items;
    };
    const Case cases[] = {
        {"delete a\nrun b", ""},
        {"download http://h/a.exe", "1:||http://h/a.exe|sha1||marked"},
        {"download save open http://h/a.exe\ncontinue if {(size of it = 12 and sha1 of it = \"ab12\") of file "
         "\"a.exe\" of folder \"__Download\"}",
         "1:|12|http://h/a.exe|sha1|ab12|marked"},
        {"download http://h/a\ncontinue if {size of file \"a\" is 5}\n// more\ncontinue if {sha1 of file \"a\" "
         "equals \"ff\"}",
         "1:|5|http://h/a|sha1|ff|marked"},
        {"download as b.exe http://h/a.exe\ndownload http://h/c", "1:b.exe||http://h/a.exe|sha1||marked ; "
                                                                  "2:||http://h/c|sha1||marked"},
        {"prefetch n.exe sha1:0123 size:99 http://h/n", "1:n.exe|99|http://h/n|sha1|0123|marked"},
        {"prefetch n.exe sha1:null 7 http://h/n", "1:n.exe|7|http://h/n|sha1||marked"},
        {"if {false}\ndownload http://h/a\nelse\ndownload http://h/b\nendif",
         "1:||http://h/a|sha1||marked ; 2:||http://h/b|sha1||unmarked"},
        {"begin prefetch block\nadd prefetch item name=a sha1=11 size=1 url=http://h/a other=x;"
         " url=http://h/b size=2 sha1=22 ;\nadd nohash prefetch item url=http://h/c size=3\nend prefetch block",
         "1:a|1|http://h/a|sha1|11|marked ; 2:|2|http://h/b|sha1|22|marked ; 3:|3|http://h/c|||marked"},
        {"download now http://h/{a}", ""},
        {"if {false}\ncreatefile until END\ndownload http://h/inside\nEND\nendif\ndownload http://h/after",
         "1:||http://h/after|sha1||marked"},
        {"createfile until END\ndownload http://h/inside\nEND\ndownload http://h/after",
         "1:||http://h/after|sha1||marked"},
    };
    for (const Case& c : cases) {
        PrePassOutcome outcome = RunPrePass(c.script);
        EXPECT_EQ("", outcome.error) << c.script;
        EXPECT_EQ(c.items, outcome.items) << c.script;
    }
}

TEST(DownloadPrePass, ReportsEachPrePassErrorWithItsLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"delete a\nprefetch a sha1:1 size:2", "2: Prefetch command syntax error."},
        {"begin prefetch block\nadd prefetch item url=http://h/a size=1", "2: Missing required argument sha1=."},
        {"begin prefetch block\nadd prefetch item size=1 sha1=2", "2: Missing required argument url=."},
        {"begin prefetch block\nadd prefetch item url=http://h/a sha1=2", "2: Missing required argument size=."},
        {"begin prefetch block\nadd prefetch item url=http://h/a sha1=2 size=12a", "2: Prefetch command syntax error."},
        {"begin prefetch block\nadd prefetch item url=http://h/a sha1 size=1", "2: Argument is not recognized."},
        {"begin prefetch block\nadd nohash prefetch item url=http://h/a sha1=1", "2: Argument not allowed sha1=."},
        {"begin prefetch block\nadd nohash prefetch item url=http://h/a other=1", "2: Argument is not recognized."},
        {"begin prefetch block\nadd nohash prefetch item size=1", "2: Missing required argument url=."},
        {"begin prefetch block\nadd nohash prefetch item url=http://h/a size=x", "2: Prefetch command syntax error."},
        {"prefetch .hidden sha1:1 size:2 http://h/a", "1: Download name is invalid."},
        {"prefetch \"a b\" sha1:1 size:2 http://h/a", "1: Download name is invalid."},
        // The line of the command that named the file, not where it is added.
        {"download as a/b http://h/a\n// end", "1: Download name is invalid."},
        {"delete x\ndownload as a/b http://h/a\ncontinue if {true}\ndownload http://h/b",
         "2: Download name is invalid."},
        {"prefetch a sha1:1 12a http://h/a", "1: Prefetch command syntax error."},
        {"download http://h/a\ncontinue if {size of it = 1x}", "1: Prefetch command syntax error."},
        {"// a\ndownload http://h/a\ncontinue if {size of it = 1x}\n// b\nprefetch n sha1:1 size:2 http://h/n",
         "2: Prefetch command syntax error."},
        {"// a\nfrobnicate", "2: Unknown action command."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.error, RunPrePass(c.script).error) << c.script;
}

// Only what a command states for its file holds the fetched file to a size
// and hash; what a condition compares is no part of the item's check.
TEST(DownloadPrePass, MarksTheSizeAndHashThatTheScriptStates) {
    struct Case {
        const char* script;
        bool stated;
    };
    const Case cases[] = {
        {"prefetch n sha1:01 size:2 http://h/n", true},
        {"begin prefetch block\nadd prefetch item url=http://h/a size=1 sha1=2\nend prefetch block", true},
        {"begin prefetch block\nadd nohash prefetch item url=http://h/a size=1\nend prefetch block", true},
        {"download http://h/a\ncontinue if {size of it = 3 and sha1 of it = \"ab\"}", false},
        {"download as b http://h/a\ncontinue if {sha1 of it = \"ab\" or sha1 of it = \"cd\"}", false},
    };
    for (const Case& c : cases) {
        MirrorDownloadActionParser parser;
        DownloadItemList list;
        DottedVersion version;
        bool hasItems = false;
        PrePass(parser, Stringy(c.script), list, version, hasItems, true);
        ASSERT_EQ(1u, list.Count()) << c.script;
        EXPECT_EQ(c.stated, list.At(0).stated) << c.script;
    }
}

TEST(DownloadPrePass, ReportsWhetherItCollectedAnything) {
    EXPECT_FALSE(RunPrePass("delete a").hasItems);
    EXPECT_TRUE(RunPrePass("download http://h/a").hasItems);
    EXPECT_TRUE(RunPrePass("begin prefetch block\nadd prefetch item url={a}\nend prefetch block").hasItems);
    EXPECT_EQ("", RunPrePass("begin prefetch block\nadd prefetch item url={a}\nend prefetch block").items);

    MirrorDownloadActionParser parser;
    DownloadItemList list;
    DottedVersion version;
    bool hasItems = false;
    EXPECT_FALSE(PrePass(parser, Stringy(""), list, version, hasItems, true));
    EXPECT_TRUE(list.IsPrePassDone());
}

TEST(DownloadItem, IsNamedByTheDecodedLastSegmentOfItsUrl) {
    struct Case {
        const char* url;
        const char* name;
        const char* expected; // null: no name
    };
    const Case cases[] = {
        {"http://h/dir/a%20b.exe", "", "a b.exe"},
        {"http://h/dir/a.exe?x=1", "", "a.exe"},
        {"http://h/dir/a.exe", "given.exe", "given.exe"},
        {"http://h", "", nullptr},
    };
    for (const Case& c : cases) {
        DownloadItem item(Stringy(c.url), Stringy(), Stringy(), Stringy(c.name), true);
        Stringy name;
        bool named = item.EffectiveName(name);
        EXPECT_EQ(c.expected != nullptr, named) << c.url;
        if (c.expected) {
            EXPECT_STREQ(c.expected, name.CStr()) << c.url;
        }
    }
}

TEST(DownloadItemList, NumbersItemsAndFindsThemByOrdinal) {
    DownloadItemList list;
    list.Add(Stringy(" http://h/a "), Stringy("size:null"), Stringy("sha1:null"), Stringy(), true);
    list.AddUnnumbered(Stringy("http://h/u"), Stringy(), Stringy(), Stringy(), true);
    list.Add(Stringy("http://h/b"), Stringy("size: 5 "), Stringy("a:b:c "), Stringy(), false);
    EXPECT_EQ(3u, list.Count());
    EXPECT_EQ(2u, list.NumberedCount());
    EXPECT_STREQ("http://h/a", list.At(0).url.CStr());
    EXPECT_STREQ("", list.At(0).size.CStr());
    EXPECT_STREQ("", list.At(0).hashValue.CStr());
    EXPECT_EQ(0u, list.At(1).ordinal);
    EXPECT_STREQ("5", list.At(2).size.CStr());
    EXPECT_STREQ("a:b", list.At(2).hashAlgorithm.CStr());
    EXPECT_STREQ("c", list.At(2).hashValue.CStr());
    EXPECT_TRUE(list.IsMarkedForPrefetch(1));
    EXPECT_FALSE(list.IsMarkedForPrefetch(2));
    EXPECT_FALSE(list.IsMarkedForPrefetch(3));
    EXPECT_STREQ("http://h/b", list.FindByOrdinal(2)->url.CStr());
    list.MarkUtility(2);
    EXPECT_TRUE(list.At(2).utility);
    list.Clear();
    EXPECT_EQ(0u, list.Count());
    EXPECT_EQ(0u, list.NumberedCount());
}

// Commands and "createfile until" body lines both count towards the 65,535
// lines a script may have, in every branch; blank lines never do.
TEST(DownloadPrePass, RefusesTheFirstLinePastTheLastLineNumber) {
    std::string comments;
    for (int i = 0; i < 65533; ++i)
        comments += "//\r\n\r\n";
    const struct {
        const char* tail;
        const char* error;
    } cases[] = {
        {"//\n//", ""},
        {"//\n//\n//", "65535: Action script too long: the limit is 65535 lines."},
        {"createfile until END\nEND", ""},
        {"createfile until END\nbody\nEND", "65535: Action script too long: the limit is 65535 lines."},
        {"if {false}\ncreatefile until END\nEND\nendif", "65535: Action script too long: the limit is 65535 lines."},
        {"//\n\n\n//\n\t\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error, RunPrePass((comments + c.tail).c_str()).error) << c.tail;
}
