// The engine answers through every host call-back of a context, found by
// class, and polls its interrupter.
#include "EngineHarness.h"

#include "foundation/Windows.h"
#include "foundation/WindowsSettingStore.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {
// A context with every facet, each table entry answering fixed test data.
class FakeContext : public InspectorContext,
                    public InspectorStorageContext,
                    public InspectorSiteContext,
                    public InspectorProcessTableContext,
                    public InspectorLibraryContext,
                    public CryptoInspectorContext,
                    public InspectorSettingsContext,
                    public InspectorFipsContext,
                    public RSoPWMIInspectorContext,
                    public InspectorActionContext {
public:
    FakeContext() {
        InspectorStorageContext& storage = *this;
        storage.GetClientFolder = []() -> const FileLocation* { return &Folders().client; };
        storage.GetGlobalDataFolder = []() -> const FileLocation* { return &Folders().global; };
        storage.GetLibraryFolder = []() -> const FileLocation* { return &Folders().library; };
        storage.GetInspectorsFolder = []() -> const FileLocation* { return &Folders().inspectors; };
        storage.WithDataFolder = [](DataFolderUser user, uint32_t value) { return user(&Folders().data, value); };
        storage.WithLocalFolderName = [](LocalFolderNameUser user, uint32_t value) { return user(value, "__Local"); };
        storage.WithSiteVarsFolder = [](SiteLocationUser user, const SiteRecord* site) {
            FileLocation local(("c:\\data\\" + std::string(site->siteName.CStr()) + "\\__Local").c_str());
            return static_cast<uint32_t>(user(&local, "SiteVars"));
        };
        storage.WithSiteProfileFile = [](SiteLocationUser user, const SiteRecord* site) {
            return static_cast<uint32_t>(user(&site->siteFolder, "Profile.htm"));
        };
        InspectorSiteContext& sites = *this;
        sites.GetFirstSiteRecord = [] { return static_cast<const SiteRecord*>(&Sites()[0]); };
        sites.GetSecondarySiteRecord = []() -> const SiteRecord* { return nullptr; };
        sites.GetSiteListGeneration = []() -> uint32_t { return 7; };
        sites.LookupCustomSite = [](const ConstData* name, char* out, uint32_t size) {
            std::string value = ToStdString(*name) == "corp" ? "http://corp/site" : "";
            if (value.size() >= size)
                throw LookupCustomSiteResultBufTooSmall();
            std::memcpy(out, value.c_str(), value.size() + 1);
        };
        InspectorProcessTableContext& table = *this;
        table.GetProcessEntryPath = [](uint32_t index, char* path, bool* first) {
            if (index >= 2)
                return false;
            std::strcpy(path, index == 0 ? "c:\\a.exe" : "c:\\b.exe");
            *first = index == 0;
            return true;
        };
        table.FindExecutablePathByName = [](const char* name, uint32_t length, char* path) {
            if (std::string(name, length) != "a.exe")
                return false;
            std::strcpy(path, "c:\\a.exe");
            return true;
        };
        table.IsProcessEntryRunning = [](uint32_t index) { return index == 1; };
        table.FindRunningExecutablePathByName = [](const char* name, uint32_t length, char* path) {
            if (std::string(name, length) != "b.exe")
                return false;
            std::strcpy(path, "c:\\b.exe");
            return true;
        };
        table.InspectApplicationUsage = [](const char*, uint32_t, void*) -> bool { throw auInspectorDefinedError(); };
        table.InspectApplicationUsageSummary = [](const ConstData& name, char** buffer, uint32_t* records,
                                                  uint32_t* running, InspectorAllocator allocate) {
            if (ToStdString(name) != "a.exe")
                throw ausNameInspectorDefinedError();
            *buffer = static_cast<char*>(allocate(4 + 2 * 76));
            std::memset(*buffer, 0, 4 + 2 * 76);
            uint32_t version = 4, first = 3, second = 5;
            std::memcpy(*buffer, &version, 4);
            std::memcpy(*buffer + 4, &first, 4);
            std::memcpy(*buffer + 4 + 76, &second, 4);
            *records = 2;
            *running = 1;
            return true;
        };
        table.GetProcessTableChangeCount = []() -> uint32_t { return 3; };
        InspectorLibraryContext& libraries = *this;
        libraries.FindInspectorLibraryByName = [](const char* name, uint32_t length) -> void* {
            return std::string(name, length) == "HostApplication" ? GetModuleHandleA(nullptr) : nullptr;
        };
        libraries.GetInspectorLibraryByIndex = [](uint32_t index) -> void* {
            return index == 0 ? GetModuleHandleA(nullptr) : nullptr;
        };
        InspectorSettingsContext& settings = *this;
        settings.GetClientSettingStore = [] { return static_cast<InspectorSettingStore*>(&Store()); };
        settings.GetSiteSettingStore = [] { return static_cast<InspectorSettingStore*>(&Store()); };
        InspectorActionContext& action = *this;
        action.GetActionInfo = [](InspectorActionInfo* info) {
            info->running = 1;
            info->currentLine = 12;
            info->valid = 1;
            info->lookupParameter = [](ConstData name, OwnedData* value) {
                if (ToStdString(name) != "target")
                    return false;
                value->Assign(ConstData("c:\\x"));
                return true;
            };
            return true;
        };
    }

    FixedText<40>& HashFile(FixedText<40>& out, const FileLocation& path) override {
        out = FixedText<40>(
            ConstData(path.ToStdString() == digestedPath ? "da39a3ee5e6b4b0d3255bfef95601890afd80709" : ""));
        return out;
    }
    CertificateInfo& ReadCertificateInfo(CertificateInfo& out, const FileLocation&) override {
        out.fingerprint = FixedText<40>(ConstData("0123456789abcdef0123456789abcdef01234567"));
        out.validityStart = Time(0);
        return out;
    }
    InspectorSettingStore* GetSettingStore() override { return &Store(); }
    FipsStatus& GetFipsStatus(FipsStatus& out) override {
        out.active = false;
        out.requested = true;
        out.text = "provider missing";
        return out;
    }
    void ComputerNamespace(Stringy& out) override { out = "\\\\.\\root\\rsop\\NS1"; }
    void UserNamespace(Stringy& out, void*) override { out = "\\\\.\\root\\rsop\\NS2"; }

    std::string digestedPath;

    static const char* StoreKey() { return "Software\\Korvane\\EngineTests\\Settings"; }
    static WindowsPlatform::WindowsSettingStore& Store() {
        static WindowsPlatform::WindowsSettingStore store(HKEY_CURRENT_USER, StoreKey());
        return store;
    }

private:
    struct FolderSet {
        FileLocation client{"c:\\client"}, global{"c:\\data\\__Global"}, library{"c:\\lib"},
            inspectors{"c:\\lib\\Inspectors"}, data{"c:\\data"};
    };
    static FolderSet& Folders() {
        static FolderSet folders;
        return folders;
    }
    static SiteRecord* Sites() {
        static SiteRecord* records = [] {
            SiteRecord* made = new SiteRecord[2];
            made[0].next = &made[1];
            made[0].siteName = "alpha";
            made[0].siteFolder = FileLocation("c:\\data\\alpha");
            made[0].url = OwnedData(ConstData("http://a/"));
            made[0].order = 1;
            made[1].siteName = "beta";
            made[1].siteFolder = FileLocation("c:\\data\\beta");
            made[1].order = 2;
            return made;
        }();
        return records;
    }
};

class EngineContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeContext::Store().WriteDated("Client", "Color", "blue", Time(1000000), nullptr);
        FakeContext::Store().WriteDated("Client", "Shape", "round", Time(2000000), nullptr);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Korvane\\EngineTests"); }

    FakeContext context;
};

struct CallbackCase {
    const char* text;
    const char* values;
};

const CallbackCase callbackCases[] = {
    {"client folder", "c:\\client"},
    {"global data folder", "c:\\data\\__Global"},
    {"library folder", "c:\\lib"},
    {"inspectors folder", "c:\\lib\\Inspectors"},
    {"data folder", "c:\\data"},
    {"local folder name", "__Local"},
    {"site vars folder of site \"alpha\"", "c:\\data\\alpha\\__Local\\SiteVars"},
    {"site profile files of sites", "c:\\data\\alpha\\Profile.htm|c:\\data\\beta\\Profile.htm"},
    {"names of sites", "alpha|beta"},
    {"(name of it, order of it, url of it) of sites", "alpha, 1, http://a/|beta, 2, "},
    {"number of secondary sites", "0"},
    {"site list generation", "7"},
    {"custom site \"corp\"", "http://corp/site"},
    {"custom site \"other\"", ""},
    {"process entry path 1", "c:\\b.exe"},
    {"exists process entry path 2", "False"},
    {"first process entry 0", "True"},
    {"running process entry 0", "False"},
    {"running process entry 1", "True"},
    {"executable path \"a.exe\"", "c:\\a.exe"},
    {"running executable path \"b.exe\"", "c:\\b.exe"},
    {"exists running executable path \"a.exe\"", "False"},
    {"(record count of it, running count of it) of application usage summary \"a.exe\"", "2, 1"},
    {"start counts of application usage summary \"a.exe\"", "3|5"},
    {"process table change count", "3"},
    {"inspector library \"HostApplication\"", "HostApplication"},
    {"exists inspector library \"Other\"", "False"},
    {"inspector library 0", "0"},
    {"exists inspector library 1", "False"},
    {"value of setting \"Color\" of subsection \"Client\" of client setting store", "blue"},
    {"names of settings of subsection \"Client\" of site setting store", "Color|Shape"},
    {"values of settings of subsection \"Client\" of setting store", "blue|round"},
    {"effective date of setting \"Color\" of subsection \"Client\" of setting store",
     "Thu, 01 Jan 1970 00:00:01 +0000"},
    {"exists setting \"None\" of subsection \"Client\" of setting store", "False"},
    {"fips mode", "False"},
    {"fips mode requested", "True"},
    {"fips mode request text", "provider missing"},
    {"rsop computer namespace", "\\\\.\\root\\rsop\\NS1"},
    {"rsop user namespace", "\\\\.\\root\\rsop\\NS2"},
    {"parameter \"target\"", "c:\\x"},
    {"exists parameter \"none\"", "False"},
    {"action line", "12"},
};

TEST_F(EngineContextTest, EveryCallbackIsAnsweredThroughItsFacet) {
    for (const CallbackCase& c : callbackCases) {
        try {
            EXPECT_EQ(c.values, Evaluate(c.text, &context)) << c.text;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
        }
    }
}

// The crypto facet gets the file's location; the digest is the facet's.
TEST_F(EngineContextTest, FileDigestsAndCertificatesComeFromTheCryptoFacet) {
    TestFolder folder;
    const std::string path = folder.File("EngineContextTest.txt");
    WriteTestFile(path, "");
    context.digestedPath = path;
    EXPECT_EQ("da39a3ee5e6b4b0d3255bfef95601890afd80709", Evaluate("sha1 of file \"" + path + "\"", &context));
    EXPECT_EQ("0123456789abcdef0123456789abcdef01234567",
              Evaluate("certificate fingerprint of file \"" + path + "\"", &context));
    EXPECT_EQ("Thu, 01 Jan 1970 00:00:00 +0000",
              Evaluate("certificate validity start of file \"" + path + "\"", &context));
}

TEST_F(EngineContextTest, HostErrorsReachTheCallerUnchanged) {
    EXPECT_THROW(Evaluate("application usage \"a.exe\"", &context), auInspectorDefinedError);
    try {
        Evaluate("record count of application usage summary \"x.exe\"", &context);
        FAIL();
    } catch (const InspectorDefinedError& e) {
        EXPECT_EQ("application usage summary <name> not configured for tracking", ToStdString(e.Message()));
    }
}

// A context with no facets, and one whose tables are still null.
TEST(EngineBareContextTest, MissingFacetsAndNullEntriesGiveNoInspectorContext) {
    class Bare : public InspectorContext {};
    class NullTables : public InspectorContext, public InspectorStorageContext, public InspectorSiteContext {};
    Bare bare;
    NullTables nulls;
    for (InspectorContext* context : {static_cast<InspectorContext*>(&bare), static_cast<InspectorContext*>(&nulls)})
        for (const char* text : {"client folder", "names of sites", "fips mode", "process table change count"})
            EXPECT_THROW(Evaluate(text, context), NoInspectorContext) << text;
}

// Stops when told to; Interrupt throws. Every poll signals polledEvent.
class TestInterrupter : public InspectorContext, public InspectorInterrupter {
public:
    TestInterrupter() : polledEvent(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
    ~TestInterrupter() override { CloseHandle(polledEvent); }
    bool ShouldContinue() override {
        SetEvent(polledEvent);
        return !stop;
    }
    void Interrupt() override { throw InspectorInterruption(); }

    HANDLE polledEvent;
    std::atomic<bool> stop{false};
};

TEST(EngineInterruptionTest, AnotherThreadInterruptsARunningEvaluation) {
    TestInterrupter context;
    bool polled = false;
    std::thread stopper([&] {
        polled = WaitForSingleObject(context.polledEvent, 30000) == WAIT_OBJECT_0;
        context.stop = true;
    });
    // The delay would last a minute; the interruption ends it at its next poll.
    EXPECT_THROW(Evaluate("delay 60000", &context), InspectorInterruption);
    stopper.join();
    EXPECT_TRUE(polled);
}

TEST(EngineInterruptionTest, AnInterrupterThatLetsGoLetsTheEvaluationFinish) {
    TestInterrupter context;
    EXPECT_EQ("True", Evaluate("delay 1", &context));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(context.polledEvent, 0));
}

// The engine itself polls between the steps of every evaluation, not only
// inspectors that wait.
TEST(EngineInterruptionTest, EvaluationsWithoutSlowInspectorsPollToo) {
    TestInterrupter context;
    context.stop = true;
    EXPECT_THROW(Evaluate("(it * 2) of (1; 2; 3)", &context), InspectorInterruption);
}
} // namespace
