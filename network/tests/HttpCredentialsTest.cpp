#include "network/HttpCredentials.h"

#include "foundation/Windows.h"

#define SECURITY_WIN32
#include <security.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The value of one parameter of an answer ("name=value" or name="value").
std::string AnswerParameter(const std::string& answer, const std::string& name) {
    size_t at = answer.find(" " + name + "=");
    if (at == std::string::npos)
        return "<missing>";
    at += name.size() + 2;
    if (answer[at] == '"')
        return answer.substr(at + 1, answer.find('"', at + 1) - at - 1);
    return answer.substr(at, answer.find(',', at) - at);
}

class HttpCredentialsTest : public ::testing::Test {
protected:
    bool Choose(const char* challenges, int status = 401, bool firstRound = true, const char* uri = "/dir/index.html",
                const char* method = "GET") {
        authorization[0] = realm[0] = '\0';
        return credentials.ChooseAuthorization(method, challenges, uri, authorization, sizeof authorization, realm,
                                               sizeof realm, firstRound, status);
    }
    void SetUp() override {
        credentials.Configure("proxyman", "proxypass", "", "Mufasa", "Circle Of Life", "localhost", 3128, 0, 0);
    }
    HttpCredentials credentials;
    char authorization[4096];
    char realm[1024];
};

TEST(DigestResponseTest, MatchesTheRfcExamples) {
    // RFC 2617, section 3.5.
    EXPECT_EQ("6629fae49393a05397450978507c4ef1",
              DigestResponse("GET", "/dir/index.html", "testrealm@host.com", "dcd98b7102dd2f0e8b11d0f600bfb0c093",
                             "auth", "", "Mufasa", "Circle Of Life", "00000001", "0a4f113b"));
    // RFC 7616, section 3.9.1, MD5.
    EXPECT_EQ("8ca523f5e9506fed4657c9700eebdbec",
              DigestResponse("GET", "/dir/index.html", "http-auth@example.org",
                             "7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v", "auth", "MD5", "Mufasa", "Circle of Life",
                             "00000001", "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ"));
    // RFC 2069 form without qop: MD5(HA1 ":" nonce ":" HA2).
    EXPECT_EQ(DigestResponse("GET", "/", "r", "n", "", "", "u", "p", "", ""),
              DigestResponse("GET", "/", "r", "n", "", "MD5", "u", "p", "x", "y"));
    EXPECT_NE(DigestResponse("GET", "/", "r", "n", "auth", "MD5-sess", "u", "p", "00000001", "c"),
              DigestResponse("GET", "/", "r", "n", "auth", "MD5", "u", "p", "00000001", "c"));
}

TEST_F(HttpCredentialsTest, DigestAnswersAuthFromAQuotedListWithAQuotedComma) {
    ASSERT_TRUE(Choose("Digest realm=\"testrealm@host.com, west\", qop=\"auth-int,auth\", "
                       "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"",
                       401, true, "/dir/index.html?x=1"));
    std::string answer = authorization;
    EXPECT_EQ(0u,
              answer.find("Digest username=\"Mufasa\", realm=\"testrealm@host.com, west\", "
                          "uri=\"/dir/index.html\", nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", qop=\"auth\", nc="))
        << answer;
    EXPECT_STREQ("\"testrealm@host.com, west\"", realm);
    EXPECT_STREQ("digest", credentials.scheme.CStr());
    EXPECT_EQ("5ccc069c403ebaf9f0171e9517f40e41", AnswerParameter(answer, "opaque"));
    std::string nc = AnswerParameter(answer, "nc"), cnonce = AnswerParameter(answer, "cnonce");
    ASSERT_EQ(8u, nc.size());
    ASSERT_EQ(8u, cnonce.size());
    EXPECT_EQ(std::string::npos, cnonce.find_first_not_of("0123456789abcdef"));
    EXPECT_EQ(DigestResponse("GET", "/dir/index.html", "testrealm@host.com, west", "dcd98b7102dd2f0e8b11d0f600bfb0c093",
                             "auth", "", "Mufasa", "Circle Of Life", nc, cnonce),
              AnswerParameter(answer, "response"));

    // The next answer counts up and keeps the client nonce.
    ASSERT_TRUE(Choose("Digest realm=\"r\", nonce=\"n\", qop=auth"));
    std::string next = authorization;
    EXPECT_EQ(std::stoul(nc, nullptr, 16) + 1, std::stoul(AnswerParameter(next, "nc"), nullptr, 16));
    EXPECT_EQ(cnonce, AnswerParameter(next, "cnonce"));
}

TEST_F(HttpCredentialsTest, DigestQopChoices) {
    struct Case {
        const char* challenge;
        const char* method;
        bool answered;
        const char* qop;
    };
    const Case cases[] = {
        {"Digest realm=\"r\", nonce=\"n\"", "GET", true, "<missing>"},
        {"Digest realm=\"r\", nonce=\"n\", qop=\"auth\"", "GET", true, "auth"},
        {"Digest realm=\"r\", nonce=\"n\", qop=\"auth, auth-int\"", "POST", true, "auth"},
        {"Digest realm=\"r\", nonce=\"n\", qop=\"auth-int\"", "GET", true, "auth-int"},
        {"Digest realm=\"r\", nonce=\"n\", qop=\"auth-int\"", "POST", false, ""},
        {"Digest realm=\"r\", nonce=\"n\", qop=\"other\"", "GET", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.answered, Choose(c.challenge, 401, true, "/", c.method)) << c.challenge;
        if (!c.answered)
            continue;
        std::string answer = authorization;
        EXPECT_EQ(c.qop, AnswerParameter(answer, "qop")) << c.challenge;
        std::string qop = c.qop[0] == '<' ? "" : c.qop;
        EXPECT_EQ(DigestResponse(c.method, "/", "r", "n", qop, "", "Mufasa", "Circle Of Life",
                                 qop.empty() ? "" : AnswerParameter(answer, "nc"),
                                 qop.empty() ? "" : AnswerParameter(answer, "cnonce")),
                  AnswerParameter(answer, "response"))
            << c.challenge;
    }
}

TEST_F(HttpCredentialsTest, OverlongDigestFailsInsteadOfOverrunning) {
    std::string big(1000, 'x');
    std::string challenge = "Digest realm=\"" + big + "\", nonce=\"" + big + "\", opaque=\"" + big + "\"";
    std::string uri = "/" + std::string(1000, 'u');
    EXPECT_FALSE(Choose(challenge.c_str(), 401, true, uri.c_str()));
    // Each part alone fits.
    EXPECT_TRUE(Choose(("Digest realm=\"" + big + "\", nonce=\"n\"").c_str()));
    // A value over its limit is refused rather than cut.
    std::string tooLong = "Digest realm=\"r\", nonce=\"" + std::string(1100, 'n') + "\"";
    EXPECT_FALSE(Choose(tooLong.c_str()));
    // The value never passes its 3,072-byte bound.
    DigestChallenge parts;
    std::string user(3000, 'a');
    parts.user = user.c_str();
    parts.nonce = "n";
    std::string value;
    EXPECT_FALSE(HttpCredentials::DigestAuthorization(parts, value));
}

TEST_F(HttpCredentialsTest, DigestUsesTheCredentialsOfTheStatusAndEscapesQuotes) {
    ASSERT_TRUE(Choose("Digest realm=\"r\", nonce=\"n\"", 407));
    EXPECT_EQ("proxyman", AnswerParameter(authorization, "username"));
    credentials.Configure("proxyman", "proxypass", "", "Mu\"fasa", "pw", "localhost", 3128, 0, 0);
    ASSERT_TRUE(Choose("Digest realm=\"r\", nonce=\"n\""));
    EXPECT_NE(std::string::npos, std::string(authorization).find("username=\"Mu\\\"fasa\""));
    EXPECT_FALSE(Choose("Digest realm=\"r\", nonce=\"n\"", 401, false));
}

TEST_F(HttpCredentialsTest, BasicEncodingAndLimits) {
    struct Case {
        const char* user;
        const char* password;
        const char* value;
    };
    const Case cases[] = {
        {"Aladdin", "open sesame", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        {"a", "b", "Basic YTpi"},
        {"ab", "c", "Basic YWI6Yw=="},
        {"ab", "cd", "Basic YWI6Y2Q="},
    };
    for (const Case& c : cases) {
        std::string value;
        ASSERT_TRUE(HttpCredentials::BasicAuthorization(c.user, c.password, value));
        EXPECT_EQ(c.value, value);
    }
    std::string value;
    EXPECT_FALSE(
        HttpCredentials::BasicAuthorization(std::string(127, 'u').c_str(), std::string(127, 'p').c_str(), value));
    EXPECT_TRUE(
        HttpCredentials::BasicAuthorization(std::string(127, 'u').c_str(), std::string(126, 'p').c_str(), value));
}

TEST_F(HttpCredentialsTest, BasicRoundsRefusalAndRealm) {
    ASSERT_TRUE(Choose("Basic realm=\"Proxy, inc\"", 407));
    EXPECT_STREQ("Basic cHJveHltYW46cHJveHlwYXNz", authorization);
    EXPECT_STREQ("\"Proxy, inc\"", realm);
    EXPECT_TRUE(credentials.basicSeen);
    EXPECT_STREQ("basic", credentials.scheme.CStr());
    EXPECT_FALSE(Choose("Basic realm=\"x\"", 401, false));
    EXPECT_TRUE(credentials.basicSeen);
    credentials.Configure("proxyman", "proxypass", "", "Mufasa", "Circle Of Life", "localhost", 3128, 1, 0);
    EXPECT_FALSE(Choose("Basic realm=\"x\""));
    EXPECT_TRUE(credentials.basicSeen);
    EXPECT_FALSE(Choose("Unknown x=1\nBearer"));
    EXPECT_FALSE(credentials.basicSeen);
    EXPECT_STREQ("Not supported", credentials.scheme.CStr());
    EXPECT_FALSE(Choose(nullptr));
    credentials.Configure("", "", "", "", "", "", 0, 0, 0);
    EXPECT_FALSE(Choose("Basic realm=\"x\""));
}

TEST_F(HttpCredentialsTest, ConfigureComparesEveryValue) {
    credentials.cachedProxyAuthorization = "Basic old";
    credentials.Configure("proxyman", "proxypass", nullptr, "Mufasa", "Circle Of Life", "localhost", 3128, 0, 0);
    EXPECT_STREQ("Basic old", credentials.cachedProxyAuthorization.CStr());
    credentials.Configure("proxyman", "proxypass", "", "Scar", "Circle Of Life", "localhost", 3128, 0, 0);
    EXPECT_STREQ("Scar", credentials.serverUser.CStr());
    EXPECT_STREQ("", credentials.cachedProxyAuthorization.CStr());
    credentials.cachedProxyAuthorization = "Basic old";
    credentials.Configure("proxyman", "proxypass", "", "Scar", "pride", "localhost", 3128, 0, 0);
    EXPECT_STREQ("pride", credentials.serverPassword.CStr());
    EXPECT_STREQ("", credentials.cachedProxyAuthorization.CStr());
    credentials.Configure("proxyman", "proxypass", "", "Scar", "pride", "localhost", 8080, 0, 2);
    EXPECT_EQ(8080, credentials.proxyPort);
    EXPECT_EQ(2, credentials.proxyKind);
}

// A stand-in for the SSPI package: scripted statuses and tokens, and a record
// of every handle acquired and released.
struct FakeSspi {
    std::vector<SECURITY_STATUS> statuses;
    size_t step = 0;
    unsigned nextHandle = 1;
    std::vector<unsigned> liveCredentials, liveContexts;
    std::vector<std::string> events;
    std::string lastInput;
    std::string lastUser, lastDomain;
};
FakeSspi* fake = nullptr;
SecPkgInfoA packageInfo = {0, 1, 0, 64, const_cast<char*>("NTLM"), const_cast<char*>("fake")};

void Erase(std::vector<unsigned>& list, unsigned value) {
    for (auto i = list.begin(); i != list.end(); ++i)
        if (*i == value) {
            list.erase(i);
            return;
        }
}

SECURITY_STATUS WINAPI FakeQuery(SEC_CHAR*, PSecPkgInfoA* info) {
    *info = &packageInfo;
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI FakeFree(void*) {
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI FakeAcquire(SEC_CHAR*, SEC_CHAR*, unsigned long, void*, void* identity, SEC_GET_KEY_FN, void*,
                                   PCredHandle handle, PTimeStamp) {
    auto* id = static_cast<SEC_WINNT_AUTH_IDENTITY_A*>(identity);
    fake->lastUser = reinterpret_cast<char*>(id->User);
    fake->lastDomain = reinterpret_cast<char*>(id->Domain);
    handle->dwLower = fake->nextHandle++;
    handle->dwUpper = 0;
    fake->liveCredentials.push_back(handle->dwLower);
    fake->events.push_back("acquire " + std::to_string(handle->dwLower));
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI FakeFreeCredential(PCredHandle handle) {
    fake->events.push_back("free " + std::to_string(handle->dwLower));
    Erase(fake->liveCredentials, handle->dwLower);
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI FakeInitialize(PCredHandle, PCtxtHandle old, SEC_CHAR*, unsigned long flags, unsigned long,
                                      unsigned long, PSecBufferDesc input, unsigned long, PCtxtHandle made,
                                      PSecBufferDesc output, unsigned long*, PTimeStamp) {
    EXPECT_EQ(0x1Du, flags);
    SECURITY_STATUS status = fake->statuses[fake->step++];
    fake->lastInput = input ? std::string(static_cast<char*>(input->pBuffers[0].pvBuffer), input->pBuffers[0].cbBuffer)
                            : std::string("<none>");
    if (!old) {
        made->dwLower = 100 + fake->nextHandle++;
        made->dwUpper = 0;
        if (status >= 0)
            fake->liveContexts.push_back(made->dwLower);
    } else {
        *made = *old;
    }
    std::string token = "token" + std::to_string(fake->step);
    memcpy(output->pBuffers[0].pvBuffer, token.data(), token.size());
    output->pBuffers[0].cbBuffer = token.size();
    return status;
}
SECURITY_STATUS WINAPI FakeDelete(PCtxtHandle handle) {
    fake->events.push_back("delete " + std::to_string(handle->dwLower));
    Erase(fake->liveContexts, handle->dwLower);
    return SEC_E_OK;
}
SECURITY_STATUS WINAPI FakeComplete(PCtxtHandle, PSecBufferDesc) {
    return SEC_E_OK;
}

SecurityFunctionTableA MakeFakeTable() {
    SecurityFunctionTableA table = {};
    table.QuerySecurityPackageInfoA = FakeQuery;
    table.FreeContextBuffer = FakeFree;
    table.AcquireCredentialsHandleA = FakeAcquire;
    table.FreeCredentialHandle = FakeFreeCredential;
    table.InitializeSecurityContextA = FakeInitialize;
    table.DeleteSecurityContext = FakeDelete;
    table.CompleteAuthToken = FakeComplete;
    return table;
}

class SspiHandshakeTest : public HttpCredentialsTest {
protected:
    void SetUp() override {
        HttpCredentialsTest::SetUp();
        fake = &script;
        table = MakeFakeTable();
        HttpCredentials::UseSecurityFunctionTable(&table);
    }
    void TearDown() override {
        HttpCredentials::UseSecurityFunctionTable(nullptr);
        fake = nullptr;
    }
    FakeSspi script;
    SecurityFunctionTableA table;
};

TEST_F(SspiHandshakeTest, TwoStepHandshakeContinuesTheContextAndEnds) {
    script.statuses = {SEC_I_CONTINUE_NEEDED, SEC_E_OK};
    ASSERT_TRUE(Choose("NTLM\nBasic realm=\"x\"", 407, false));
    EXPECT_STREQ("NTLM dG9rZW4x", authorization); // "token1"
    EXPECT_STREQ("NTLM", credentials.scheme.CStr());
    EXPECT_EQ("proxyman", script.lastUser);
    EXPECT_EQ("<none>", script.lastInput);
    EXPECT_TRUE(credentials.HasCredentialHandle());
    EXPECT_TRUE(credentials.HasContextHandle());
    ASSERT_TRUE(Choose("NTLM c2VydmVy", 407, false)); // "server"
    EXPECT_EQ("server", script.lastInput);
    EXPECT_STREQ("NTLM dG9rZW4y", authorization);
    EXPECT_FALSE(credentials.HasCredentialHandle());
    EXPECT_FALSE(credentials.HasContextHandle());
    EXPECT_TRUE(script.liveCredentials.empty());
    EXPECT_TRUE(script.liveContexts.empty());
}

TEST_F(SspiHandshakeTest, NewChallengeFreesTheLiveHandlesFirst) {
    script.statuses = {SEC_I_CONTINUE_NEEDED, SEC_I_CONTINUE_NEEDED};
    ASSERT_TRUE(Choose("Negotiate"));
    ASSERT_TRUE(Choose("Negotiate"));
    EXPECT_STREQ("Negotiate", credentials.scheme.CStr());
    ASSERT_EQ(4u, script.events.size());
    EXPECT_EQ("acquire 1", script.events[0]);
    EXPECT_EQ("delete 102", script.events[1]);
    EXPECT_EQ("free 1", script.events[2]);
    EXPECT_EQ("acquire 3", script.events[3]);
    EXPECT_EQ(1u, script.liveCredentials.size());
    EXPECT_EQ(1u, script.liveContexts.size());
}

TEST_F(SspiHandshakeTest, FailureReleasesAndTokenWithoutHandshakeFails) {
    script.statuses = {SEC_I_CONTINUE_NEEDED, static_cast<SECURITY_STATUS>(SEC_E_LOGON_DENIED)};
    ASSERT_TRUE(Choose("NTLM"));
    EXPECT_FALSE(Choose("NTLM c2VydmVy"));
    EXPECT_TRUE(script.liveCredentials.empty());
    EXPECT_TRUE(script.liveContexts.empty());
    EXPECT_FALSE(Choose("NTLM c2VydmVy"));
    EXPECT_EQ(2u, script.step);
}

TEST_F(SspiHandshakeTest, CompleteStatusesAndMissingCredentials) {
    script.statuses = {SEC_I_COMPLETE_AND_CONTINUE, SEC_I_COMPLETE_NEEDED};
    ASSERT_TRUE(Choose("NTLM"));
    EXPECT_TRUE(credentials.HasContextHandle());
    ASSERT_TRUE(Choose("NTLM c2VydmVy"));
    EXPECT_FALSE(credentials.HasContextHandle());
    credentials.Configure("", "", "", "", "", "", 0, 0, 0);
    EXPECT_FALSE(Choose("NTLM"));
    EXPECT_EQ(2u, script.step);
}

} // namespace

namespace {

TEST_F(HttpCredentialsTest, ValueThatDoesNotFitTheOutputIsRefusedNotCut) {
    char small[16];
    EXPECT_FALSE(credentials.ChooseAuthorization("GET", "Basic realm=\"x\"", "/", small, sizeof small, realm,
                                                 sizeof realm, true, 401));
    char tinyRealm[4];
    EXPECT_TRUE(credentials.ChooseAuthorization("GET", "Basic realm=\"long realm\"", "/", authorization,
                                                sizeof authorization, tinyRealm, sizeof tinyRealm, true, 401));
    EXPECT_STREQ("\"lo", tinyRealm);
}

// The system's SSPI: Wine answers NTLM only where Samba's ntlm_auth is
// installed; elsewhere the first step fails and the test is skipped.
TEST_F(HttpCredentialsTest, SystemNtlmFirstStepWhereAvailable) {
    if (!Choose("NTLM"))
        GTEST_SKIP() << "NTLM is not available through the system's SSPI";
    EXPECT_EQ(0u, std::string(authorization).find("NTLM TlRMTVNTUAAB")) << authorization;
    EXPECT_TRUE(credentials.HasCredentialHandle());
}

} // namespace
