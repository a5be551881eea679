#pragma once
// OpenSSLCryptoInspectorContext: the file hash and certificate reader that the
// engine calls back, and the certificate helpers beneath them.
#include "engine/abi/InspectorContext.h"
#include "foundation/DateTime.h"
#include "foundation/FileLocation.h"
#include "foundation/FixedText.h"

#include <memory>

struct x509_st;
struct asn1_string_st;

// The engine's crypto facet.
class OpenSSLCryptoInspectorContext : public CryptoInspectorContext {
public:
    // interrupter may be null; it is polled after every chunk of a hash.
    explicit OpenSSLCryptoInspectorContext(InspectorInterrupter* interrupter) : interrupter(interrupter) {}

    // The SHA-1 of the file's bytes as 40 lower-case hexadecimal digits. The
    // file is read in 2048-byte chunks; after each one the interrupter is
    // asked whether to go on. File errors pass on.
    FixedText<40>& HashFile(FixedText<40>& out, const FileLocation& path) override;
    // The first PEM certificate of the file: its fingerprint and notBefore.
    CertificateInfo& ReadCertificateInfo(CertificateInfo& out, const FileLocation& path) override;

private:
    InspectorInterrupter* interrupter;
};

struct X509Deleter {
    void operator()(x509_st* certificate) const;
};
using OwnedCertificate = std::unique_ptr<x509_st, X509Deleter>;

// The first certificate of a PEM file. OpenSSLNotInitialized,
// BIO_read_filenameFailed, PEMReadX509Failed, NewBIOFailed.
OwnedCertificate ReadPemCertificate(const FileLocation& path);
// A UTCTime (YYMMDDHHMMSSZ; years 50-99 are 1950-1999) or GeneralizedTime
// (YYYYMMDDHHMMSSZ) in zone 0. Anything else, or an invalid date or time,
// throws InvalidASN1_TIME.
DateTime ParseAsn1Time(const asn1_string_st* time);
// The same over the bytes of such a time.
DateTime ParseAsn1TimeText(ConstData text);
// The fingerprint (SHA-1 of the DER encoding) and the notBefore time.
void FillCertificateInfo(CertificateInfo& out, const x509_st* certificate);
