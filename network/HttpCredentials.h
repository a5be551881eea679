#pragma once
// Answers to HTTP authentication challenges (Basic, Digest, Negotiate and
// NTLM) with the configured proxy or server credentials, and the proxy
// address the socket client connects through. Not synchronised: downloads
// that share a record must not authenticate at the same time.
#include "foundation/DebuggableException.h"
#include "foundation/Stringy.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct _SECURITY_FUNCTION_TABLE_A;

// The MD5 digest of the crypto library cannot be computed (for example when
// FIPS mode refuses MD5).
class HttpDigestFailed : public DebuggableException {};

// The parts of one Digest answer. Every text is taken as received: it is cut
// at its first CR or LF, and one pair of surrounding double quotes is removed
// (with the backslash escapes inside them).
struct DigestChallenge {
    const char* method = "";
    const char* uri = "";
    const char* realm = "";
    const char* nonce = "";
    const char* qop = "";
    const char* algorithm = "";
    const char* opaque = "";
    const char* user = "";
    const char* password = "";
};

// The response parameter of RFC 2617 / RFC 7616 with MD5 or MD5-sess, as 32
// lower-case hexadecimal digits. qop "auth-int" hashes an empty entity body.
// The texts are used as they are (no quote removal).
std::string DigestResponse(const std::string& method, const std::string& uri, const std::string& realm,
                           const std::string& nonce, const std::string& qop, const std::string& algorithm,
                           const std::string& user, const std::string& password, const std::string& nc,
                           const std::string& cnonce);

class HttpCredentials {
public:
    // Authorization values never exceed these sizes, NUL included.
    static constexpr size_t BasicCapacity = 2048;
    static constexpr size_t DigestCapacity = 3072;
    static constexpr size_t SspiCapacity = 2048;

    HttpCredentials();
    HttpCredentials(const HttpCredentials&) = delete;
    HttpCredentials& operator=(const HttpCredentials&) = delete;
    // Deletes a live SSPI context and frees a live credential.
    ~HttpCredentials();

    // Stores the values and empties cachedProxyAuthorization, unless every
    // value equals the stored one (null texts count as empty).
    void Configure(const char* proxyUser, const char* proxyPassword, const char* proxyDomain, const char* serverUser,
                   const char* serverPassword, const char* proxyHost, uint16_t proxyPort, uint8_t basicRefused,
                   int32_t proxyKind);

    // Answers the first challenge line (one WWW-Authenticate or
    // Proxy-Authenticate value per line) whose scheme it accepts, with the
    // proxy credentials for status 407 and the server credentials otherwise.
    // On true the authorization value is in `authorization` and, for Basic
    // and Digest, the realm as received (quotes included, cut to its
    // capacity) in `realm`. False when no scheme can be answered, the chosen
    // one lacks credentials, the value does not fit its capacity or SSPI
    // fails. HttpDigestFailed when MD5 is not available.
    bool ChooseAuthorization(const char* method, const char* challenges, const char* requestUri, char* authorization,
                             size_t authorizationCapacity, char* realm, size_t realmCapacity, bool firstRound,
                             int status);

    // "Basic " and the Base64 of user ":" password; false when user and
    // password with 2 more bytes reach 256.
    static bool BasicAuthorization(const char* user, const char* password, std::string& value);
    // "Digest " with username, realm, uri (without its query), nonce, the qop
    // with nc and cnonce when a qop is given, algorithm, opaque and response.
    // From a qop list "auth" is chosen when offered, else "auth-int" for
    // bodiless methods (GET, CONNECT); false when the list offers neither of
    // these, or when the value would not fit DigestCapacity.
    static bool DigestAuthorization(const DigestChallenge& challenge, std::string& value);
    // One step of a Negotiate or NTLM handshake: without a token a new
    // credential (old handles freed first) and the first token; with one the
    // next token of the same context.
    bool SspiAuthorization(const char* package, const char* token, const char* user, const char* password,
                           const char* domain, std::string& value);

    // Replaces the process-wide SSPI function table (for a test's stand-in);
    // null makes the next SSPI step load the system's table.
    static void UseSecurityFunctionTable(const _SECURITY_FUNCTION_TABLE_A* table);

    bool HasCredentialHandle() const { return credential[0] != NoHandle || credential[1] != NoHandle; }
    bool HasContextHandle() const { return context[0] != NoHandle || context[1] != NoHandle; }

    Stringy proxyUser;
    Stringy proxyPassword;
    Stringy proxyDomain;
    Stringy serverUser;
    Stringy serverPassword;
    Stringy proxyHost;
    uint16_t proxyPort = 0;
    bool basicRefused = false;
    bool basicSeen = false;
    int32_t proxyKind = 0;
    Stringy scheme;
    uint32_t maxToken = 0;
    Stringy cachedProxyAuthorization;

private:
    static constexpr uintptr_t NoHandle = ~static_cast<uintptr_t>(0);
    // Deletes the context and frees the credential when they are live.
    void ReleaseHandles();

    uintptr_t credential[2] = {NoHandle, NoHandle};
    uintptr_t context[2] = {NoHandle, NoHandle};
};

// The authentication record that the action engine fills for its shell
// commands.
struct HttpAuthInfo {
    bool enabled = true;
    Stringy texts[5];
    bool secondFlag = false;
    int32_t value = 0;
};
