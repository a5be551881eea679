#include "enginehost/OpenSSLCryptoInspectorContext.h"

#include "enginehost/OpenSSLError.h"
#include "enginehost/OpenSSLHash.h"
#include "enginehost/OpenSSLStartup.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

FixedText<40> HexText40(const DigestValue& value) {
    std::string hex = value.ToHex();
    if (hex.size() > 40)
        throw ConstDataCapacityExceeded();
    return FixedText<40>(ConstData(hex.data(), hex.size()));
}

struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

int Digits(const unsigned char* at) {
    return (at[0] - '0') * 10 + (at[1] - '0');
}

} // namespace

void X509Deleter::operator()(x509_st* certificate) const {
    X509_free(certificate);
}

FixedText<40>& OpenSSLCryptoInspectorContext::HashFile(FixedText<40>& out, const FileLocation& path) {
    WindowsPlatform::FileReadingPath file(path);
    OpenSSLHash hash(ContextDigest());
    hash.Start();
    char buffer[2048];
    for (FileReadingLoop loop(WritableRange(buffer, sizeof buffer), file, 0); !loop.IsDone(); loop.NextChunk()) {
        ConstData chunk = loop.Chunk();
        hash.Receive(chunk.begin, chunk.end);
        if (interrupter && !interrupter->ShouldContinue())
            interrupter->Interrupt();
    }
    hash.Finish();
    out = HexText40(hash.Digest());
    return out;
}

CertificateInfo& OpenSSLCryptoInspectorContext::ReadCertificateInfo(CertificateInfo& out, const FileLocation& path) {
    OwnedCertificate certificate = ReadPemCertificate(path);
    FillCertificateInfo(out, certificate.get());
    return out;
}

OwnedCertificate ReadPemCertificate(const FileLocation& path) {
    RequireOpenSSL();
    std::unique_ptr<BIO, BioDeleter> file(BIO_new(BIO_s_file()));
    if (!file)
        throw NewBIOFailed();
    if (BIO_ctrl(file.get(), BIO_C_SET_FILENAME, BIO_CLOSE | BIO_FP_READ, const_cast<char*>(path.CStr())) <= 0)
        throw BIO_read_filenameFailed();
    X509* certificate = PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr);
    if (!certificate)
        throw PEMReadX509Failed();
    return OwnedCertificate(certificate);
}

DateTime ParseAsn1TimeText(ConstData text) {
    size_t length = text.Size();
    if (text.begin == nullptr || (length != 13 && length != 15) || text.begin[length - 1] != 'Z')
        throw InvalidASN1_TIME();
    for (size_t i = 0; i + 1 < length; ++i)
        if (text.begin[i] < '0' || text.begin[i] > '9')
            throw InvalidASN1_TIME();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.end) - 13;
    int century = length == 15 ? Digits(reinterpret_cast<const unsigned char*>(text.begin)) : (p[0] < '5' ? 20 : 19);
    CalendarDate date;
    date.year = static_cast<uint32_t>(century * 100 + Digits(p));
    date.month = Digits(p + 2);
    date.day = static_cast<uint8_t>(Digits(p + 4));
    TimeOfDay timeOfDay;
    timeOfDay.hour = static_cast<uint8_t>(Digits(p + 6));
    timeOfDay.minute = static_cast<uint8_t>(Digits(p + 8));
    timeOfDay.second = static_cast<uint8_t>(Digits(p + 10));
    DateTime result(date, timeOfDay, ZoneOffset(0));
    if (!result.IsValid())
        throw InvalidASN1_TIME();
    return result;
}

DateTime ParseAsn1Time(const ASN1_TIME* time) {
    if (!time || !ASN1_STRING_get0_data(time))
        throw InvalidASN1_TIME();
    const char* data = reinterpret_cast<const char*>(ASN1_STRING_get0_data(time));
    return ParseAsn1TimeText(ConstData(data, static_cast<size_t>(ASN1_STRING_length(time))));
}

void FillCertificateInfo(CertificateInfo& out, const X509* certificate) {
    X509* mutableCertificate = const_cast<X509*>(certificate);
    X509_check_purpose(mutableCertificate, -1, 0);
    unsigned char fingerprint[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(certificate, ContextDigest(), fingerprint, &length) != 1)
        throw PEMReadX509Failed();
    out.fingerprint = HexText40(DigestValue(ConstData(reinterpret_cast<char*>(fingerprint), length)));
    out.validityStart = TimeFromDateTime(ParseAsn1Time(X509_get0_notBefore(certificate)));
}
