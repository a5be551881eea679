#include "enginehost/OpenSSLHash.h"

#include "enginehost/OpenSSLError.h"
#include "enginehost/OpenSSLStartup.h"
#include "foundation/HexEncoder.h"

#include <openssl/bio.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstring>

void DigestValue::Assign(ConstData source) {
    if (source.Size() > sizeof bytes) {
        length = 0;
        return;
    }
    if (source.Size() > 0)
        std::memcpy(bytes, source.begin, source.Size());
    length = static_cast<uint32_t>(source.Size());
}

std::string DigestValue::ToHex() const {
    std::string text(2 * length, '\0');
    if (length == 0)
        return text;
    HexEncoder encoder;
    ConstData input = Range();
    WritableRange output(&text[0], text.size());
    encoder.Filter(input, output);
    return text;
}

OpenSSLHash::~OpenSSLHash() {
    FreeChain();
}

void OpenSSLHash::FreeChain() {
    while (chain) {
        BIO* rest = BIO_pop(chain);
        BIO_free(chain);
        chain = rest;
    }
}

void OpenSSLHash::Start() {
    digestRead = false;
    BIO* digestBio = BIO_new(BIO_f_md());
    if (!digestBio)
        throw NewBIOFailed();
    if (BIO_ctrl(digestBio, BIO_C_SET_MD, 0, const_cast<EVP_MD*>(digest)) <= 0) {
        BIO_free(digestBio);
        throw NewDigestBIOFailed();
    }
    FreeChain();
    chain = digestBio;
    BIO* sink = BIO_new(BIO_s_null());
    if (!sink)
        throw NewBIOFailed();
    BIO_push(chain, sink);
}

void OpenSSLHash::Receive(const char* begin, const char* end) {
    digestRead = false;
    if (begin == end)
        return;
    if (!chain || BIO_write(chain, begin, static_cast<int>(end - begin)) <= 0)
        throw BIOWriteFailed();
}

void OpenSSLHash::Finish() {
    digestRead = false;
    if (!chain || BIO_ctrl(chain, BIO_CTRL_FLUSH, 0, nullptr) <= 0)
        throw FlushBIOFailed();
}

const DigestValue& OpenSSLHash::Digest() {
    if (!digestRead) {
        char buffer[64];
        int length = chain ? BIO_gets(chain, buffer, sizeof buffer) : 0;
        cached.Assign(ConstData(buffer, static_cast<size_t>(length > 0 ? length : 0)));
        digestRead = true;
    }
    return cached;
}

namespace {

const EVP_MD* Registered(std::atomic<const EVP_MD*>& slot, const EVP_MD* digest) {
    const EVP_MD* known = slot.load();
    if (known)
        return known;
    if (EVP_add_digest(digest) == 0)
        throw EVP_add_digest_Failed();
    slot.store(digest);
    return digest;
}

std::atomic<const EVP_MD*> contextDigest{nullptr};
std::atomic<const EVP_MD*> authDigest{nullptr};

} // namespace

const EVP_MD* ContextDigest() {
    RequireOpenSSL();
    return Registered(contextDigest, EVP_sha1());
}

const EVP_MD* RegisteredAuthDigest() {
    return Registered(authDigest, EVP_md5());
}
