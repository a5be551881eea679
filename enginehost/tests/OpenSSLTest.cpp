#include "enginehost/OpenSSLStartup.h"

#include "enginehost/OpenSSLCryptoInspectorContext.h"
#include "enginehost/OpenSSLError.h"
#include "enginehost/OpenSSLHash.h"
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <string>

// The tests of this file share the process's one crypto library: they run in
// file order, the start-up tests first.
namespace {

// A self-signed certificate, notBefore 26 Dec 2026 11:49:17 UTC.
const char* const testCertificatePem = "-----BEGIN CERTIFICATE-----\n"
                                       "MIIC/DCCAeSgAwIBAgIBATANBgkqhkiG9w0BAQsFADAXMRUwEwYDVQQDDAxLb3J2\n"
                                       "YW5lIFRlc3QwHhcNMjYxMjI2MTE0OTE3WhcNMzYxMjIzMTE0OTE3WjAXMRUwEwYD\n"
                                       "VQQDDAxLb3J2YW5lIFRlc3QwggEiMA0GCSqGSIb3DQEBAQUAA4IBDwAwggEKAoIB\n"
                                       "AQDs/Hrr8vbSBtJpRHRkFHARpFQqqWJbdUdwR4H/dhyLo8b21ZxoAH+4sF1k0R0u\n"
                                       "DM4Bag5MP1rJUK5J70korXDqnqaNnGMHzlAPm27cY5ETcZ0F0EPse8350EAt1Qhg\n"
                                       "klTHqHO5fLJSvvb0E8WDoqjDqJ3QEHnCDidAiRikNJW9eS7scZSa593g+Vb40HIc\n"
                                       "AqUM8CfO1M8/wFBZ0vtTmFk1Hx8VbHpDhtlzDyDK1jjWO62clYG0zaYZaW8CwMoC\n"
                                       "OOTYa4L1iR7iT0CIGPoagCswHwnBjPYq1/6kmJERLi+Xtd+dZ+0mfPzxtoceFWoA\n"
                                       "xmOSsGu3CIi6Ls6Mnnjvm0aHAgMBAAGjUzBRMB0GA1UdDgQWBBSIKiec6YmwkZIJ\n"
                                       "aihnpVEl7V4hYTAfBgNVHSMEGDAWgBSIKiec6YmwkZIJaihnpVEl7V4hYTAPBgNV\n"
                                       "HRMBAf8EBTADAQH/MA0GCSqGSIb3DQEBCwUAA4IBAQByLLuRVvB+datx9wn+Rqqr\n"
                                       "PE9SAJFvYVcJhHTMYZoZo8lfMeumz7qCj1/yIq7v77UqajyMObiuMEF7+OABgm21\n"
                                       "G0S69Ifl9vYjjFbeFqjsBpYQhfXPK7ltsxhwzQB0Bg9Antq2BRZWB5zd2Z2DDbVa\n"
                                       "ocGJSbx7nCFqzdkoV1ks/kmk85KthrQ2jDEV4n2ErnSBd6Moz+Wi9qtHrLkS6iRE\n"
                                       "hooTUPskIyWNdFMhABrbqFZGCQ+XhpoI5nXY/2+nm6jAh89f5f8dRupIR29G27r8\n"
                                       "m698NlZtnK8SLK36cTe9VYcki0TJTktQaPY6WpfxWfDsidns+CxBzgx1tWF1fJZ1\n"
                                       "-----END CERTIFICATE-----\n";
const char* const testCertificateFingerprint = "567ac81ab2d3b21ed9b0f2cc973b8c19a2477e4e";

void EnsureOpenSSL() {
    InitializeOpenSSL(false);
}

TEST(OpenSSLStartupTest, ServicesRefuseBeforeStartUp) {
    if (IsOpenSSLInitialized())
        GTEST_SKIP() << "started by an earlier test";
    EXPECT_THROW(RequireOpenSSL(), OpenSSLNotInitialized);
    EXPECT_THROW(ContextDigest(), OpenSSLNotInitialized);
    TestFolder folder;
    WriteTestFile(folder / "c.pem", testCertificatePem);
    EXPECT_THROW(ReadPemCertificate(folder / "c.pem"), OpenSSLNotInitialized);
    EXPECT_STREQ(OpenSSLNotInitialized().what(), "class OpenSSLNotInitialized");
}

TEST(OpenSSLStartupTest, FirstStartUpOutsideFipsModeDoesNotSwitch) {
    OpenSSLStartupCounts before = GetOpenSSLStartupCounts();
    bool fresh = !IsOpenSSLInitialized();
    InitializeOpenSSL(false);
    EXPECT_TRUE(IsOpenSSLInitialized());
    EXPECT_FALSE(IsFipsModeActive());
    OpenSSLStartupCounts after = GetOpenSSLStartupCounts();
    EXPECT_EQ(after.fipsSwitchCalls, before.fipsSwitchCalls);
    EXPECT_EQ(after.memoryFunctionCalls, before.memoryFunctionCalls + (fresh ? 1u : 0u));
    InitializeOpenSSL(false);
    EXPECT_EQ(GetOpenSSLStartupCounts().memoryFunctionCalls, after.memoryFunctionCalls);
    EXPECT_EQ(GetOpenSSLStartupCounts().fipsSwitchCalls, after.fipsSwitchCalls);
    EXPECT_GT(OpenSSLLockCount(), 0u);
}

TEST(OpenSSLStartupTest, RefusedFipsSwitchLeavesTheLibraryOutsideFipsMode) {
    TestFolder empty;
    SetFipsModuleFolder(empty.Path());
    OpenSSLStartupCounts before = GetOpenSSLStartupCounts();
    EXPECT_THROW(InitializeOpenSSL(true), KVE_FIPS_mode_set_Failed);
    EXPECT_TRUE(IsOpenSSLInitialized());
    EXPECT_FALSE(IsFipsModeActive());
    EXPECT_EQ(GetOpenSSLStartupCounts().fipsSwitchCalls, before.fipsSwitchCalls + 1);
    EXPECT_EQ(GetOpenSSLStartupCounts().memoryFunctionCalls, before.memoryFunctionCalls);
    OpenSSLHash md5(EVP_md5());
    md5.Start();
    md5.Receive("abc", "abc" + 3);
    md5.Finish();
    EXPECT_EQ(md5.Digest().ToHex(), "900150983cd24fb0d6963f7d28e17f72") << "the default algorithms are back";
}

TEST(OpenSSLStartupTest, FipsModeWithTheStagedProvider) {
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string folder = program;
    folder.erase(folder.find_last_of('\\'));
    SetFipsModuleFolder(FileLocation(folder.c_str()));
    InitializeOpenSSL(true);
    EXPECT_TRUE(IsFipsModeActive());
    OpenSSLHash sha1(ContextDigest());
    sha1.Start();
    sha1.Receive("abc", "abc" + 3);
    sha1.Finish();
    EXPECT_EQ(sha1.Digest().ToHex(), "a9993e364706816aba3e25717850c26c9cd0d89d");
    OpenSSLHash md5(EVP_md5());
    EXPECT_THROW(md5.Start(), NewDigestBIOFailed) << "FIPS mode refuses MD5";
    ERR_clear_error();

    FipsStatus status = {};
    SetFipsRequest(true, "");
    EvalFipsContext context;
    context.GetFipsStatus(status);
    EXPECT_TRUE(status.active);

    uint32_t switches = GetOpenSSLStartupCounts().fipsSwitchCalls;
    InitializeOpenSSL(true);
    EXPECT_EQ(GetOpenSSLStartupCounts().fipsSwitchCalls, switches);
    InitializeOpenSSL(false);
    EXPECT_FALSE(IsFipsModeActive());
    EXPECT_EQ(GetOpenSSLStartupCounts().fipsSwitchCalls, switches + 1);
    md5.Start();
    md5.Receive("abc", "abc" + 3);
    md5.Finish();
    EXPECT_EQ(md5.Digest().ToHex(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(OpenSSLStartupTest, FipsStatusOutsideFipsMode) {
    EnsureOpenSSL();
    SetFipsRequest(true, "");
    FipsStatus status;
    status.detail1 = 7;
    EvalFipsContext context;
    EXPECT_EQ(&context.GetFipsStatus(status), &status);
    EXPECT_FALSE(status.active);
    EXPECT_TRUE(status.requested);
    EXPECT_STREQ(status.text, "");
    EXPECT_FALSE(status.hasDetails);
    EXPECT_EQ(status.detail1, 7) << "details are not written";
    SetFipsRequest(false, "refused");
    context.GetFipsStatus(status);
    EXPECT_FALSE(status.requested);
    EXPECT_STREQ(status.text, "refused");
}

TEST(OpenSSLStartupTest, LockingCallbackHoldsAndLeavesSections) {
    EnsureOpenSSL();
    LockingCallback(CRYPTO_LOCK, 0, __FILE__, __LINE__);
    LockingCallback(CRYPTO_UNLOCK, 0, __FILE__, __LINE__);
    LockingCallback(CRYPTO_LOCK, 100000, __FILE__, __LINE__);
    EXPECT_EQ(ThreadIdCallback(), GetCurrentThreadId());
}

TEST(OpenSSLErrorTest, TextFromTheQueueIsKept) {
    EnsureOpenSSL();
    ERR_clear_error();
    const int reasons[] = {ERR_R_MALLOC_FAILURE, ERR_R_PASSED_NULL_PARAMETER, ERR_R_INTERNAL_ERROR};
    std::string expected;
    for (int reason : reasons) {
        ERR_raise(ERR_LIB_CRYPTO, reason);
        if (!expected.empty())
            expected += "; ";
        expected += ERR_reason_error_string(ERR_PACK(ERR_LIB_CRYPTO, 0, reason));
    }
    BIOWriteFailed error;
    EXPECT_EQ(std::string(error.what()), expected + " (class BIOWriteFailed)");
    EXPECT_EQ(ERR_peek_error(), 0u);
    EXPECT_EQ(std::string(error.what()), expected + " (class BIOWriteFailed)");
    BIOWriteFailed copy(error);
    EXPECT_EQ(std::string(copy.what()), expected + " (class BIOWriteFailed)");
    EXPECT_STREQ(FlushBIOFailed().what(), "class FlushBIOFailed");
}

TEST(DigestValueTest, LengthsAndHex) {
    std::string bytes(65, '\x01');
    EXPECT_EQ(DigestValue(ConstData(bytes.data(), 65)).Length(), 0u);
    EXPECT_EQ(DigestValue(ConstData(bytes.data(), 64)).Length(), 64u);
    EXPECT_EQ(DigestValue(ConstData("\x00\xff\x10", 3)).ToHex(), "00ff10");
    EXPECT_EQ(DigestValue().ToHex(), "");
}

// Counts polls; asks to stop at poll stopAt (0: never).
class CountingInterrupter : public InspectorInterrupter {
public:
    explicit CountingInterrupter(int stopAt) : stopAt(stopAt) {}
    bool ShouldContinue() override { return ++polls != stopAt; }
    void Interrupt() override { throw Interrupted(); }
    class Interrupted {};
    int polls = 0;
    int stopAt;
};

TEST(HashFileTest, ChunksAndPolls) {
    EnsureOpenSSL();
    TestFolder folder;
    const struct {
        size_t size;
        int polls;
        const char* sha1;
    } cases[] = {
        {0, 0, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {2048, 1, nullptr},
        {2049, 2, nullptr},
    };
    for (const auto& c : cases) {
        std::string content(c.size, 'k');
        WriteTestFile(folder / "f", content);
        CountingInterrupter interrupter(0);
        OpenSSLCryptoInspectorContext context(&interrupter);
        FixedText<40> out;
        EXPECT_EQ(&context.HashFile(out, folder / "f"), &out);
        EXPECT_EQ(interrupter.polls, c.polls) << c.size;
        EXPECT_EQ(out.Length(), 40u);
        if (c.sha1) {
            EXPECT_STREQ(out.CStr(), c.sha1);
        }
        OpenSSLHash direct(ContextDigest());
        direct.Start();
        direct.Receive(content.data(), content.data() + content.size());
        direct.Finish();
        EXPECT_EQ(direct.Digest().ToHex(), out.CStr()) << c.size;
    }
    CountingInterrupter stopping(1);
    OpenSSLCryptoInspectorContext context(&stopping);
    FixedText<40> out;
    EXPECT_THROW(context.HashFile(out, folder / "f"), CountingInterrupter::Interrupted);
    OpenSSLCryptoInspectorContext unpolled(nullptr);
    EXPECT_THROW(unpolled.HashFile(out, folder / "missing"), FileIOError);
}

TEST(CertificateTest, ReadsFingerprintAndValidityStart) {
    EnsureOpenSSL();
    TestFolder folder;
    WriteTestFile(folder / "c.pem", std::string(testCertificatePem) + testCertificatePem);
    OpenSSLCryptoInspectorContext context(nullptr);
    CertificateInfo info;
    context.ReadCertificateInfo(info, folder / "c.pem");
    EXPECT_STREQ(info.fingerprint.CStr(), testCertificateFingerprint);
    CalendarDate date;
    date.year = 2026;
    date.month = 12;
    date.day = 26;
    TimeOfDay timeOfDay;
    timeOfDay.hour = 11;
    timeOfDay.minute = 49;
    timeOfDay.second = 17;
    EXPECT_EQ(info.validityStart, TimeFromDateTime(DateTime(date, timeOfDay, ZoneOffset(0))));

    WriteTestFile(folder / "none.pem", "no certificate here");
    EXPECT_THROW(context.ReadCertificateInfo(info, folder / "none.pem"), PEMReadX509Failed);
    EXPECT_THROW(context.ReadCertificateInfo(info, folder / "missing.pem"), BIO_read_filenameFailed);
    ERR_clear_error();
}

TEST(ParseAsn1TimeTest, Forms) {
    const struct {
        const char* text;
        uint32_t year;
        int month, day, hour, minute, second;
    } valid[] = {
        {"491231235959Z", 2049, 12, 31, 23, 59, 59},
        {"500101000000Z", 1950, 1, 1, 0, 0, 0},
        {"20500101000000Z", 2050, 1, 1, 0, 0, 0},
        {"000229120000Z", 2000, 2, 29, 12, 0, 0},
    };
    for (const auto& c : valid) {
        DateTime t = ParseAsn1TimeText(ConstData(c.text));
        EXPECT_EQ(t.date.year, c.year) << c.text;
        EXPECT_EQ(t.date.month, c.month) << c.text;
        EXPECT_EQ(t.date.day, c.day) << c.text;
        EXPECT_EQ(t.timeOfDay.hour, c.hour) << c.text;
        EXPECT_EQ(t.timeOfDay.minute, c.minute) << c.text;
        EXPECT_EQ(t.timeOfDay.second, c.second) << c.text;
        EXPECT_EQ(t.zone.seconds, 0) << c.text;
    }
    for (const char* text : {"4912312359Z", "491231235959", "500230000000Z", "500101000000+0100", "50010100000aZ",
                             "501301000000Z", "500101240000Z", "5001010000000Z", ""})
        EXPECT_THROW(ParseAsn1TimeText(ConstData(text)), InvalidASN1_TIME) << text;
    EXPECT_THROW(ParseAsn1Time(nullptr), InvalidASN1_TIME);
}

} // namespace
