#pragma once
// OpenSSLHash: a streaming message digest of the crypto library, and the
// digests that the system registers with it.
#include "foundation/ConstData.h"
#include "foundation/DataReceiver.h"

#include <cstdint>
#include <string>

struct evp_md_st;
struct bio_st;

// Up to 64 bytes of digest.
class DigestValue {
public:
    DigestValue() = default;
    // A range longer than 64 bytes gives the empty value.
    explicit DigestValue(ConstData bytes) { Assign(bytes); }
    void Assign(ConstData bytes);
    uint32_t Length() const { return length; }
    ConstData Range() const { return ConstData(bytes, bytes + length); }
    // Two lower-case hexadecimal digits per byte.
    std::string ToHex() const;

private:
    char bytes[64] = {};
    uint32_t length = 0;
};

// Bytes pushed through a digest BIO into a null sink. Belongs to one thread.
class OpenSSLHash : public DataReceiver {
public:
    explicit OpenSSLHash(const evp_md_st* digest) { Init(digest); }
    OpenSSLHash(const OpenSSLHash&) = delete;
    OpenSSLHash& operator=(const OpenSSLHash&) = delete;
    ~OpenSSLHash() override;

    void Init(const evp_md_st* newDigest) { digest = newDigest; }
    // A fresh chain; the old one is freed. NewBIOFailed, NewDigestBIOFailed.
    void Start() override;
    // BIOWriteFailed; nothing for an empty range.
    void Receive(const char* begin, const char* end) override;
    // FlushBIOFailed.
    void Finish() override;
    // The digest of what was received, read once and cached until the next
    // Start, Receive or Finish.
    const DigestValue& Digest();

private:
    void FreeChain();

    const evp_md_st* digest = nullptr;
    bio_st* chain = nullptr;
    DigestValue cached;
    bool digestRead = false;
};

// SHA-1, registered with the library on first use after RequireOpenSSL;
// EVP_add_digest_Failed when the registration is refused (tried again next
// time).
const evp_md_st* ContextDigest();
// MD5 for the HTTP Digest authentication, registered the same way; its
// caller has called RequireOpenSSL.
const evp_md_st* RegisteredAuthDigest();
