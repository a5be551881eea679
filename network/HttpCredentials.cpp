#include "network/HttpCredentials.h"

#include "foundation/Base64Coder.h"
#include "foundation/Windows.h"

#define SECURITY_WIN32
#include <security.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Longest realm, nonce and opaque value, and longest qop and algorithm value,
// taken from a challenge.
const size_t LongParameter = 1023;
const size_t ShortParameter = 19;

const SecurityFunctionTableA* securityTable = nullptr;
uint32_t digestNonceCount = 0;
std::string digestClientNonce;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(const std::string& a, const char* b) {
    size_t length = std::strlen(b);
    if (a.size() != length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t length = std::strlen(prefix);
    return text.size() >= length && EqualsNoCase(text.substr(0, length), prefix);
}

std::string Hex(const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string MD5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    bool done = md5 && EVP_Digest(text.data(), text.size(), digest, &length, md5, nullptr) == 1;
    EVP_MD_free(md5);
    if (!done || length != 16)
        throw HttpDigestFailed();
    return Hex(digest, length);
}

// The text up to its first CR or LF, without one pair of surrounding quotes;
// inside quotes a backslash takes the next byte as it is.
std::string CleanValue(const char* text) {
    if (!text)
        return std::string();
    std::string value(text, std::strcspn(text, "\r\n"));
    if (value.empty() || value[0] != '"') {
        if (!value.empty() && value.back() == '"')
            value.pop_back();
        return value;
    }
    std::string inner;
    size_t end = value.size() > 1 && value.back() == '"' ? value.size() - 1 : value.size();
    for (size_t i = 1; i < end; ++i) {
        if (value[i] == '\\' && i + 1 < end)
            ++i;
        inner += value[i];
    }
    return inner;
}

// A value written between double quotes, with quotes and backslashes escaped.
std::string Quoted(const std::string& value) {
    std::string text = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

// The parameter list of one challenge line: name=value pairs separated by
// commas, each value a token or a quoted string (kept with its quotes).
struct Parameter {
    std::string name;
    std::string raw;
};

std::vector<Parameter> ParseParameters(const char* p, const char* end) {
    std::vector<Parameter> parameters;
    while (p < end) {
        while (p < end && (IsBlank(*p) || *p == ','))
            ++p;
        const char* nameStart = p;
        while (p < end && *p != '=' && *p != ',' && !IsBlank(*p))
            ++p;
        std::string name(nameStart, p);
        const char* afterName = p;
        while (p < end && IsBlank(*p))
            ++p;
        if (p == end || *p != '=') {
            // A bare word (a token68, or a stray word) carries no parameter.
            if (p == afterName && p < end && *p != ',')
                ++p;
            continue;
        }
        ++p;
        while (p < end && IsBlank(*p))
            ++p;
        const char* valueStart = p;
        if (p < end && *p == '"') {
            ++p;
            while (p < end && *p != '"') {
                if (*p == '\\' && p + 1 < end)
                    ++p;
                ++p;
            }
            if (p < end)
                ++p;
        } else {
            while (p < end && *p != ',')
                ++p;
        }
        const char* valueEnd = p;
        while (valueEnd > valueStart && IsBlank(valueEnd[-1]))
            --valueEnd;
        parameters.push_back({name, std::string(valueStart, valueEnd)});
    }
    return parameters;
}

const Parameter* FindParameter(const std::vector<Parameter>& parameters, const char* name) {
    for (const Parameter& parameter : parameters)
        if (EqualsNoCase(parameter.name, name))
            return &parameter;
    return nullptr;
}

// The qop to answer from the offered list: "auth" when offered, else
// "auth-int" when the request has no body; empty when nothing was offered.
// False when the list offers neither.
bool ChooseQop(const std::string& offered, const std::string& method, std::string& chosen) {
    chosen.clear();
    bool any = false, auth = false, authInt = false;
    size_t start = 0;
    while (start <= offered.size()) {
        size_t comma = offered.find(',', start);
        if (comma == std::string::npos)
            comma = offered.size();
        size_t b = start, e = comma;
        while (b < e && IsBlank(offered[b]))
            ++b;
        while (e > b && IsBlank(offered[e - 1]))
            --e;
        std::string option = offered.substr(b, e - b);
        if (!option.empty()) {
            any = true;
            auth = auth || EqualsNoCase(option, "auth");
            authInt = authInt || EqualsNoCase(option, "auth-int");
        }
        start = comma + 1;
    }
    if (!any)
        return true;
    if (auth)
        chosen = "auth";
    else if (authInt && (EqualsNoCase(method, "GET") || EqualsNoCase(method, "CONNECT")))
        chosen = "auth-int";
    return !chosen.empty();
}

bool ClientNonce(std::string& nonce) {
    if (digestClientNonce.empty()) {
        unsigned char bytes[4];
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            return false;
        digestClientNonce = Hex(bytes, sizeof bytes);
    }
    nonce = digestClientNonce;
    return true;
}

std::string Base64Encode(const unsigned char* bytes, size_t count) {
    std::string text(4 * ((count + 2) / 3) + 4, '\0');
    Base64Encoder encoder;
    ConstData input(reinterpret_cast<const char*>(bytes), count);
    WritableRange output(&text[0], text.size());
    encoder.Filter(input, output);
    encoder.Flush(output);
    text.resize(static_cast<size_t>(output.next - text.data()));
    return text;
}

std::vector<unsigned char> Base64Decode(const char* text) {
    size_t length = std::strlen(text);
    std::vector<unsigned char> bytes(length * 3 / 4 + 3);
    Base64Decoder decoder;
    ConstData input(text, length);
    WritableRange output(reinterpret_cast<char*>(bytes.data()), bytes.size());
    decoder.Filter(input, output);
    bytes.resize(static_cast<size_t>(output.next - reinterpret_cast<char*>(bytes.data())));
    return bytes;
}

const SecurityFunctionTableA* LoadSecurityFunctionTable() {
    static HMODULE library = LoadLibraryA("secur32.dll");
    if (!library)
        return nullptr;
    auto init = reinterpret_cast<INIT_SECURITY_INTERFACE_A>(
        reinterpret_cast<void*>(GetProcAddress(library, "InitSecurityInterfaceA")));
    return init ? init() : nullptr;
}

bool CopyOut(const std::string& value, char* buffer, size_t capacity) {
    if (value.size() >= capacity)
        return false;
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return true;
}

void CopyCut(const std::string& value, char* buffer, size_t capacity) {
    if (!buffer || capacity == 0)
        return;
    size_t count = value.size() < capacity - 1 ? value.size() : capacity - 1;
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
}

} // namespace

std::string DigestResponse(const std::string& method, const std::string& uri, const std::string& realm,
                           const std::string& nonce, const std::string& qop, const std::string& algorithm,
                           const std::string& user, const std::string& password, const std::string& nc,
                           const std::string& cnonce) {
    std::string ha1 = MD5Hex(user + ":" + realm + ":" + password);
    if (StartsWithNoCase(algorithm, "MD5-sess"))
        ha1 = MD5Hex(ha1 + ":" + nonce + ":" + cnonce);
    std::string a2 = method + ":" + uri;
    if (EqualsNoCase(qop, "auth-int"))
        a2 += ":" + MD5Hex(std::string());
    std::string ha2 = MD5Hex(a2);
    if (qop.empty())
        return MD5Hex(ha1 + ":" + nonce + ":" + ha2);
    return MD5Hex(ha1 + ":" + nonce + ":" + nc + ":" + cnonce + ":" + qop + ":" + ha2);
}

HttpCredentials::HttpCredentials() : scheme("None") {}

HttpCredentials::~HttpCredentials() {
    ReleaseHandles();
}

void HttpCredentials::Configure(const char* newProxyUser, const char* newProxyPassword, const char* newProxyDomain,
                                const char* newServerUser, const char* newServerPassword, const char* newProxyHost,
                                uint16_t newProxyPort, uint8_t newBasicRefused, int32_t newProxyKind) {
    auto same = [](const Stringy& stored, const char* text) {
        return std::strcmp(stored.CStr(), text ? text : "") == 0;
    };
    if (same(proxyUser, newProxyUser) && same(proxyPassword, newProxyPassword) && same(proxyDomain, newProxyDomain) &&
        same(serverUser, newServerUser) && same(serverPassword, newServerPassword) && same(proxyHost, newProxyHost) &&
        proxyPort == newProxyPort && basicRefused == (newBasicRefused != 0) && proxyKind == newProxyKind)
        return;
    proxyUser = newProxyUser;
    proxyPassword = newProxyPassword;
    proxyDomain = newProxyDomain;
    serverUser = newServerUser;
    serverPassword = newServerPassword;
    proxyHost = newProxyHost;
    proxyPort = newProxyPort;
    basicRefused = newBasicRefused != 0;
    proxyKind = newProxyKind;
    cachedProxyAuthorization = static_cast<const char*>(nullptr);
}

bool HttpCredentials::ChooseAuthorization(const char* method, const char* challenges, const char* requestUri,
                                          char* authorization, size_t authorizationCapacity, char* realm,
                                          size_t realmCapacity, bool firstRound, int status) {
    scheme = "Not supported";
    basicSeen = false;
    if (!challenges || !authorization || authorizationCapacity == 0)
        return false;
    const char* user = status == 407 ? proxyUser.CStr() : serverUser.CStr();
    const char* password = status == 407 ? proxyPassword.CStr() : serverPassword.CStr();
    const char* domain = status == 407 ? proxyDomain.CStr() : "";
    bool haveCredentials = *user && *password;

    for (const char* line = challenges; *line;) {
        const char* lineEnd = line + std::strcspn(line, "\r\n");
        const char* next = lineEnd;
        while (*next == '\r' || *next == '\n')
            ++next;
        const char* p = line;
        while (p < lineEnd && IsBlank(*p))
            ++p;
        const char* nameEnd = p;
        while (nameEnd < lineEnd && !IsBlank(*nameEnd) && *nameEnd != ',')
            ++nameEnd;
        std::string name(p, nameEnd);
        const char* rest = nameEnd;
        while (rest < lineEnd && IsBlank(*rest))
            ++rest;
        std::string value;
        std::string realmValue;
        bool answered = false;

        if (EqualsNoCase(name, "basic")) {
            basicSeen = true;
            if (firstRound && !basicRefused) {
                scheme = "basic";
                if (!haveCredentials)
                    return false;
                const Parameter* realmParameter = FindParameter(ParseParameters(rest, lineEnd), "realm");
                if (realmParameter)
                    realmValue = realmParameter->raw.substr(0, LongParameter);
                if (!BasicAuthorization(user, password, value))
                    return false;
                answered = true;
            }
        } else if (EqualsNoCase(name, "Negotiate") || EqualsNoCase(name, "NTLM")) {
            const char* package = EqualsNoCase(name, "NTLM") ? "NTLM" : "Negotiate";
            scheme = package;
            if (!haveCredentials)
                return false;
            std::string token(rest, lineEnd);
            while (!token.empty() && IsBlank(token.back()))
                token.pop_back();
            if (token.size() > LongParameter)
                return false;
            if (!SspiAuthorization(package, token.c_str(), user, password, domain, value))
                return false;
            return CopyOut(value, authorization, authorizationCapacity);
        } else if (EqualsNoCase(name, "digest") && firstRound) {
            scheme = "digest";
            if (!haveCredentials)
                return false;
            std::vector<Parameter> parameters = ParseParameters(rest, lineEnd);
            const Parameter* found[5] = {FindParameter(parameters, "realm"), FindParameter(parameters, "nonce"),
                                         FindParameter(parameters, "opaque"), FindParameter(parameters, "qop"),
                                         FindParameter(parameters, "algorithm")};
            std::string texts[5];
            for (int i = 0; i < 5; ++i) {
                if (!found[i])
                    continue;
                if (found[i]->raw.size() > (i < 3 ? LongParameter : ShortParameter))
                    return false;
                texts[i] = found[i]->raw;
            }
            DigestChallenge challenge;
            challenge.method = method ? method : "";
            challenge.uri = requestUri ? requestUri : "";
            challenge.realm = texts[0].c_str();
            challenge.nonce = texts[1].c_str();
            challenge.opaque = texts[2].c_str();
            challenge.qop = texts[3].c_str();
            challenge.algorithm = texts[4].c_str();
            challenge.user = user;
            challenge.password = password;
            if (!DigestAuthorization(challenge, value))
                return false;
            realmValue = texts[0];
            answered = true;
        }
        if (answered) {
            if (!CopyOut(value, authorization, authorizationCapacity))
                return false;
            CopyCut(realmValue, realm, realmCapacity);
            return true;
        }
        line = next;
    }
    return false;
}

bool HttpCredentials::BasicAuthorization(const char* user, const char* password, std::string& value) {
    size_t userLength = user ? std::strlen(user) : 0, passwordLength = password ? std::strlen(password) : 0;
    if (userLength + passwordLength + 2 >= 256)
        return false;
    std::string pair = std::string(user ? user : "") + ":" + (password ? password : "");
    value = "Basic " + Base64Encode(reinterpret_cast<const unsigned char*>(pair.data()), pair.size());
    return value.size() < BasicCapacity;
}

bool HttpCredentials::DigestAuthorization(const DigestChallenge& challenge, std::string& value) {
    std::string method = CleanValue(challenge.method), uri = CleanValue(challenge.uri);
    std::string realm = CleanValue(challenge.realm), nonce = CleanValue(challenge.nonce);
    std::string offeredQop = CleanValue(challenge.qop), algorithm = CleanValue(challenge.algorithm);
    std::string opaque = CleanValue(challenge.opaque), user = CleanValue(challenge.user);
    std::string password = CleanValue(challenge.password);
    uri = uri.substr(0, uri.find('?'));
    std::string qop;
    if (!ChooseQop(offeredQop, method, qop))
        return false;

    char nc[9];
    std::snprintf(nc, sizeof nc, "%08x", static_cast<unsigned>(++digestNonceCount));
    std::string cnonce;
    if (!ClientNonce(cnonce))
        return false;
    std::string response = DigestResponse(method, uri, realm, nonce, qop, algorithm, user, password, nc, cnonce);

    value = "Digest username=" + Quoted(user) + ", realm=" + Quoted(realm) + ", uri=" + Quoted(uri) +
            ", nonce=" + Quoted(nonce);
    if (!qop.empty())
        value += ", qop=" + Quoted(qop) + ", nc=" + nc + ", cnonce=" + Quoted(cnonce);
    if (!algorithm.empty())
        value += ", algorithm=" + Quoted(algorithm);
    if (!opaque.empty())
        value += ", opaque=" + Quoted(opaque);
    value += ", response=" + Quoted(response);
    return value.size() < DigestCapacity;
}

void HttpCredentials::UseSecurityFunctionTable(const _SECURITY_FUNCTION_TABLE_A* table) {
    securityTable = table;
}

void HttpCredentials::ReleaseHandles() {
    if (securityTable) {
        if (HasContextHandle()) {
            CtxtHandle handle = {context[0], context[1]};
            securityTable->DeleteSecurityContext(&handle);
        }
        if (HasCredentialHandle()) {
            CredHandle handle = {credential[0], credential[1]};
            securityTable->FreeCredentialHandle(&handle);
        }
    }
    context[0] = context[1] = credential[0] = credential[1] = NoHandle;
}

bool HttpCredentials::SspiAuthorization(const char* package, const char* token, const char* user, const char* password,
                                        const char* domain, std::string& value) {
    if (!securityTable) {
        securityTable = LoadSecurityFunctionTable();
        if (!securityTable)
            return false;
    }
    const SecurityFunctionTableA& table = *securityTable;
    bool hasToken = token && *token;
    if (!hasToken) {
        // A new handshake: the handles of any earlier one go first.
        ReleaseHandles();
        PSecPkgInfoA info = nullptr;
        if (table.QuerySecurityPackageInfoA(const_cast<char*>(package), &info) != SEC_E_OK || !info)
            return false;
        maxToken = info->cbMaxToken;
        table.FreeContextBuffer(info);
        SEC_WINNT_AUTH_IDENTITY_A identity = {};
        identity.User = reinterpret_cast<unsigned char*>(const_cast<char*>(user ? user : ""));
        identity.UserLength = static_cast<unsigned long>(std::strlen(reinterpret_cast<char*>(identity.User)));
        identity.Domain = reinterpret_cast<unsigned char*>(const_cast<char*>(domain ? domain : ""));
        identity.DomainLength = static_cast<unsigned long>(std::strlen(reinterpret_cast<char*>(identity.Domain)));
        identity.Password = reinterpret_cast<unsigned char*>(const_cast<char*>(password ? password : ""));
        identity.PasswordLength = static_cast<unsigned long>(std::strlen(reinterpret_cast<char*>(identity.Password)));
        identity.Flags = SEC_WINNT_AUTH_IDENTITY_ANSI;
        CredHandle acquired;
        TimeStamp expiry;
        if (table.AcquireCredentialsHandleA(nullptr, const_cast<char*>(package), SECPKG_CRED_OUTBOUND, nullptr,
                                            &identity, nullptr, nullptr, &acquired, &expiry) != SEC_E_OK)
            return false;
        credential[0] = acquired.dwLower;
        credential[1] = acquired.dwUpper;
    } else if (!HasCredentialHandle() || !HasContextHandle()) {
        // A server token without a handshake in progress cannot be answered.
        return false;
    }

    std::vector<unsigned char> output(maxToken ? maxToken : 1);
    SecBuffer outBuffer = {maxToken, SECBUFFER_TOKEN, output.data()};
    SecBufferDesc outDescription = {SECBUFFER_VERSION, 1, &outBuffer};
    std::vector<unsigned char> input;
    SecBuffer inBuffer = {0, SECBUFFER_TOKEN, nullptr};
    SecBufferDesc inDescription = {SECBUFFER_VERSION, 1, &inBuffer};
    if (hasToken) {
        input = Base64Decode(token);
        inBuffer.cbBuffer = static_cast<unsigned long>(input.size());
        inBuffer.pvBuffer = input.data();
    }
    CredHandle credentialHandle = {credential[0], credential[1]};
    CtxtHandle contextHandle = {context[0], context[1]};
    CtxtHandle newContext = contextHandle;
    unsigned long attributes = 0;
    TimeStamp expiry;
    SECURITY_STATUS status = table.InitializeSecurityContextA(
        &credentialHandle, hasToken ? &contextHandle : nullptr, nullptr, 0x1D, 0, SECURITY_NATIVE_DREP,
        hasToken ? &inDescription : nullptr, 0, &newContext, &outDescription, &attributes, &expiry);
    bool ok = status == SEC_E_OK || status == SEC_I_CONTINUE_NEEDED || status == SEC_I_COMPLETE_NEEDED ||
              status == SEC_I_COMPLETE_AND_CONTINUE;
    if (ok) {
        context[0] = newContext.dwLower;
        context[1] = newContext.dwUpper;
    }
    if (ok && (status == SEC_I_COMPLETE_NEEDED || status == SEC_I_COMPLETE_AND_CONTINUE) && table.CompleteAuthToken)
        ok = table.CompleteAuthToken(&newContext, &outDescription) == SEC_E_OK;
    if (ok) {
        value = std::string(package) + " " + Base64Encode(output.data(), outBuffer.cbBuffer);
        ok = value.size() + 2 <= SspiCapacity;
    }
    if (ok && (status == SEC_I_CONTINUE_NEEDED || status == SEC_I_COMPLETE_AND_CONTINUE))
        return true;
    ReleaseHandles();
    return ok;
}
