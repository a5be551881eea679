#include "enginehost/RSoPWMIInspectorContext.h"

#include "FakeSubsectionStore.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestRegistryKey.h"

#include <objbase.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Numbers its snapshots and records every call; fails on request.
class FakeRsopProvider : public RsopProvider {
public:
    std::string CreateSession(uint32_t flags, const char* userSid) override {
        if (failCreate)
            throw Windows::Error(0x80041003);
        calls.push_back("create " + std::to_string(flags) + (userSid ? std::string(" ") + userSid : ""));
        return "\\\\.\\root\\rsop\\ns" + std::to_string(++made);
    }
    void DeleteSession(const std::string& nameSpace) override {
        calls.push_back("delete " + nameSpace);
        if (failDelete)
            throw Windows::Error(0x80041001);
    }
    std::vector<std::string> calls;
    int made = 0;
    bool failCreate = false;
    bool failDelete = false;
};

class RsopCacheTest : public TestRegistryKey {
protected:
    std::string Namespace(const char* sidText) {
        Stringy out;
        if (!sidText) {
            context().ComputerNamespace(out);
            return out.CStr();
        }
        PSID sid = nullptr;
        EXPECT_TRUE(ConvertStringSidToSidA(sidText, &sid));
        context().UserNamespace(out, sid);
        LocalFree(sid);
        return out.CStr();
    }
    RSoPWMIInspectorContextImpl& context() {
        if (!impl)
            impl = std::make_unique<RSoPWMIInspectorContextImpl>(cache, HKEY_CURRENT_USER, Sub("Namespaces"));
        return *impl;
    }
    std::string Recorded(const char* valueName) {
        DWORD type = 0;
        std::string data;
        if (!GetRaw("Namespaces", valueName, type, data))
            return "<missing>";
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        return data.substr(0, data.find('\0'));
    }

    FakeRsopProvider provider;
    FakeSubsectionStore settings;
    RsopSessionCache cache{provider, &settings};
    std::unique_ptr<RSoPWMIInspectorContextImpl> impl;
};

TEST_F(RsopCacheTest, SnapshotIsReusedWithinTheInterval) {
    EXPECT_EQ(Namespace(nullptr), "\\\\.\\root\\rsop\\ns1");
    EXPECT_EQ(Namespace(nullptr), "\\\\.\\root\\rsop\\ns1");
    EXPECT_EQ(provider.calls, std::vector<std::string>{"create 1"});
    EXPECT_EQ(Recorded("Computer"), "\\\\.\\root\\rsop\\ns1");
}

TEST_F(RsopCacheTest, RefreshZeroReplacesEverySnapshot) {
    settings.values["_KVEClient_Inspector_RSoP_WMI_Refresh_Seconds"] = "0";
    Namespace(nullptr);
    EXPECT_EQ(Namespace(nullptr), "\\\\.\\root\\rsop\\ns2");
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"create 1", "create 1", "delete \\\\.\\root\\rsop\\ns1"}));
    EXPECT_EQ(Recorded("Computer"), "\\\\.\\root\\rsop\\ns2");
    EXPECT_EQ(cache.Count(), 1u);
}

TEST_F(RsopCacheTest, UsersAreKeyedBySidText) {
    EXPECT_EQ(Namespace("S-1-5-21-1-2-3-1001"), "\\\\.\\root\\rsop\\ns1");
    EXPECT_EQ(Namespace("S-1-5-21-1-2-3-1002"), "\\\\.\\root\\rsop\\ns2");
    EXPECT_EQ(Namespace("S-1-5-21-1-2-3-1001"), "\\\\.\\root\\rsop\\ns1");
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(Recorded("S-1-5-21-1-2-3-1001"), "\\\\.\\root\\rsop\\ns1");
    EXPECT_EQ(Recorded("S-1-5-21-1-2-3-1002"), "\\\\.\\root\\rsop\\ns2");
    EXPECT_EQ(provider.calls[0], "create 2 S-1-5-21-1-2-3-1001");
}

TEST_F(RsopCacheTest, RefreshIntervalSetting) {
    const struct {
        const char* value;
        Duration expected;
    } cases[] = {
        {nullptr, 3600 * MakeOneSecond()},
        {"not a number", 3600 * MakeOneSecond()},
        {"10", 10 * MakeOneSecond()},
        {"4294967295", static_cast<Duration>(4294967295u) * MakeOneSecond()},
    };
    for (const auto& c : cases) {
        settings.values.clear();
        if (c.value)
            settings.values["_KVEClient_Inspector_RSoP_WMI_Refresh_Seconds"] = c.value;
        EXPECT_EQ(cache.RefreshInterval(), c.expected) << (c.value ? c.value : "absent");
    }
}

TEST_F(RsopCacheTest, FailedCreationCachesNothing) {
    provider.failCreate = true;
    Stringy out;
    EXPECT_THROW(context().ComputerNamespace(out), Windows::Error);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(Recorded("Computer"), "<missing>");
    provider.failCreate = false;
    EXPECT_EQ(Namespace(nullptr), "\\\\.\\root\\rsop\\ns1");
}

TEST_F(RsopCacheTest, FailedDeletionOfAReplacedSessionThrowsAfterStoringTheNewOne) {
    settings.values["_KVEClient_Inspector_RSoP_WMI_Refresh_Seconds"] = "0";
    Namespace(nullptr);
    provider.failDelete = true;
    Stringy out;
    EXPECT_THROW(context().ComputerNamespace(out), Windows::Error);
    EXPECT_EQ(Recorded("Computer"), "\\\\.\\root\\rsop\\ns2");
    provider.failDelete = false;
    cache.DeleteSessions();
    EXPECT_EQ(provider.calls.back(), "delete \\\\.\\root\\rsop\\ns2");
}

TEST_F(RsopCacheTest, SessionsAreDeletedExplicitlyNeverByTheDestructor) {
    {
        FakeRsopProvider local;
        RsopSessionCache scoped(local, &settings);
        RegistryKey key = std::move(CreateRegistryKey(HKEY_CURRENT_USER, Sub("Scoped").c_str(), 0, KEY_ALL_ACCESS).key);
        scoped.GetNamespace("Computer", RsopSnapshot::computer, nullptr, key.Get());
        local.failDelete = true;
        // Leaving the scope must neither call WMI nor throw.
        EXPECT_EQ(local.calls.size(), 1u);
    }
    Namespace(nullptr);
    Namespace("S-1-5-21-1-2-3-1001");
    provider.failDelete = true;
    EXPECT_THROW(cache.DeleteSessions(), Windows::Error);
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(provider.calls.size(), 4u) << "both sessions were tried";
    provider.failDelete = false;
    cache.DeleteSessions();
    EXPECT_EQ(provider.calls.size(), 4u) << "nothing left to delete";
}

TEST_F(RsopCacheTest, ContextOpensItsKeyOnlyForANamespace) {
    RSoPWMIInspectorContextImpl unopened(cache, HKEY_CURRENT_USER, Sub("Later"));
    EXPECT_FALSE(KeyExists("Later"));
    Stringy out;
    unopened.ComputerNamespace(out);
    EXPECT_TRUE(KeyExists("Later"));
}

// What a program's run leaves behind: the snapshots made through the
// process-wide cache go when the program's apartment ends, while COM is up.
TEST_F(RsopCacheTest, AProgramsApartmentDeletesTheRunsSnapshotsBeforeComEnds) {
    struct ComCheckingProvider : FakeRsopProvider {
        void DeleteSession(const std::string& nameSpace) override {
            APTTYPE type;
            APTTYPEQUALIFIER qualifier;
            comUp.push_back(SUCCEEDED(CoGetApartmentType(&type, &qualifier)));
            FakeRsopProvider::DeleteSession(nameSpace);
        }
        std::vector<bool> comUp;
    } replacement;
    RsopProvider* replaced = ReplaceRsopProvider(&replacement);
    {
        ProgramComApartment com;
        RSoPWMIInspectorContextImpl context(RsopSessionCache::Instance(), HKEY_CURRENT_USER, Sub("Namespaces"));
        Stringy out;
        context.ComputerNamespace(out);
        PSID sid = nullptr;
        ASSERT_TRUE(ConvertStringSidToSidA("S-1-5-21-1-2-3-1001", &sid));
        context.UserNamespace(out, sid);
        LocalFree(sid);
        EXPECT_EQ(RsopSessionCache::Instance().Count(), 2u);
        replacement.failDelete = true;
    }
    ReplaceRsopProvider(replaced);
    EXPECT_EQ(RsopSessionCache::Instance().Count(), 0u);
    ASSERT_EQ(replacement.calls.size(), 4u);
    EXPECT_EQ(replacement.calls[2].substr(0, 7), "delete ");
    EXPECT_EQ(replacement.calls[3].substr(0, 7), "delete ");
    EXPECT_EQ(replacement.comUp, (std::vector<bool>{true, true}));
}

// Wine has no root\rsop namespace: the real provider fails as WMI does.
TEST(WmiRsopProviderTest, FailsWithAWindowsErrorWithoutTheNamespace) {
    HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WmiRsopProvider provider;
    EXPECT_THROW(provider.CreateSession(RsopSnapshot::computer, nullptr), Windows::Error);
    EXPECT_THROW(provider.DeleteSession("\\\\.\\root\\rsop\\none"), Windows::Error);
    if (SUCCEEDED(initialised))
        CoUninitialize();
}

} // namespace
