#pragma once
// OpenSSLError: a failed call of the crypto library, whose text is drawn from
// the library's error queue of the throwing thread.
#include "foundation/DebuggableException.h"

#include <string>

// The reason texts of every code queued on this thread, joined by "; ", then
// " (", base and ")"; base alone when the queue is empty. Empties the queue.
std::string DescribeOpenSSLErrorQueue(const char* base);

class OpenSSLError : public DebuggableException {
public:
    OpenSSLError() = default;
    OpenSSLError(const OpenSSLError& other) : DebuggableException(other), text(other.text), built(other.built) {}
    ~OpenSSLError() override {}
    // Built on the first call from the queued errors and kept, so later calls
    // return the same text.
    const char* what() const noexcept override {
        if (!built) {
            try {
                text = DescribeOpenSSLErrorQueue(DebuggableException::what());
                built = true;
            } catch (...) {
                return DebuggableException::what();
            }
        }
        return text.empty() ? DebuggableException::what() : text.c_str();
    }

private:
    mutable std::string text;
    mutable bool built = false;
};

#define KVE_OPENSSL_ERROR_CLASS(Name)                                                                                  \
    class Name : public OpenSSLError {}

KVE_OPENSSL_ERROR_CLASS(CRYPTO_set_mem_functions_Failed);
KVE_OPENSSL_ERROR_CLASS(KVE_FIPS_mode_set_Failed);
KVE_OPENSSL_ERROR_CLASS(EVP_add_digest_Failed);
KVE_OPENSSL_ERROR_CLASS(PEMReadX509Failed);
KVE_OPENSSL_ERROR_CLASS(BIO_read_filenameFailed);
KVE_OPENSSL_ERROR_CLASS(NewBIOFailed);
KVE_OPENSSL_ERROR_CLASS(NewDigestBIOFailed);
KVE_OPENSSL_ERROR_CLASS(BIOWriteFailed);
KVE_OPENSSL_ERROR_CLASS(FlushBIOFailed);
KVE_OPENSSL_ERROR_CLASS(InvalidASN1_TIME);

#undef KVE_OPENSSL_ERROR_CLASS

// A crypto service was asked for before InitializeOpenSSL succeeded.
class OpenSSLNotInitialized : public DebuggableException {};
