#include "enginehost/OpenSSLStartup.h"

#include "enginehost/OpenSSLError.h"
#include "foundation/Mutex.h"
#include "foundation/ScopedLock.h"
#include "foundation/ThreadExitCallbacks.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <string>

// The processor-capability vector of the library.
extern "C" unsigned int OPENSSL_ia32cap_P[];

namespace {

struct FipsRequest {
    bool requested = false;
    std::string text;
};

// The process-wide start-up state.
struct StartupState {
    Mutex lock;
    bool initialised = false;
    // Set by DeferOpenSSLStart: the library starts outside FIPS mode at the
    // first RequireOpenSSL.
    bool startOnFirstUse = false;
    std::unique_ptr<CriticalSectionArray> sections;
    std::unique_ptr<std::vector<ScopedLock>> heldLocks;
    FileLocation fipsFolder;
    bool fipsFolderSet = false;
    void (*sslStartup)() = nullptr;
    OSSL_PROVIDER* fipsProvider = nullptr;
    OSSL_PROVIDER* defaultProvider = nullptr;
    OpenSSLStartupCounts counts = {};
    FipsRequest request;
};

StartupState& State() {
    static StartupState state;
    return state;
}

void* Allocate(size_t size, const char*, int) {
    return std::malloc(size);
}
void* Reallocate(void* block, size_t size, const char*, int) {
    return std::realloc(block, size);
}
void Free(void* block, const char*, int) {
    std::free(block);
}

void FreeThreadErrorQueue() {
    OPENSSL_thread_stop();
}

void ReleaseAtExit() {
    OPENSSL_thread_stop();
}

// Clears the SSE and SSE2 bits on the first Windows 95 release, which cannot
// save their registers.
void AdjustForOldWindows() {
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = 148;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&version))
        ThrowLastError();
#pragma GCC diagnostic pop
    if (version.dwPlatformId == 1 && version.dwMinorVersion == 0 && version.dwBuildNumber < 0x04000457)
        OPENSSL_ia32cap_P[0] &= 0xF9FFFFFF;
}

void InitialiseLibrary(StartupState& state) {
    ++state.counts.memoryFunctionCalls;
    if (CRYPTO_set_mem_functions(Allocate, Reallocate, Free) == 0)
        throw CRYPTO_set_mem_functions_Failed();
    auto sections = std::make_unique<CriticalSectionArray>(CRYPTO_num_locks());
    auto heldLocks = std::make_unique<std::vector<ScopedLock>>(CRYPTO_num_locks());
    state.sections = std::move(sections);
    state.heldLocks = std::move(heldLocks);
    if (state.sslStartup)
        state.sslStartup();
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS |
                            OPENSSL_INIT_NO_LOAD_CONFIG,
                        nullptr);
    for (int attempt = 0; attempt < 3 && RAND_status() != 1; ++attempt)
        RAND_poll();
    AddThreadExitCallback(FreeThreadErrorQueue);
    std::atexit(ReleaseAtExit);
    state.initialised = true;
}

bool FipsActive(const StartupState& state) {
    return state.fipsProvider != nullptr && EVP_default_properties_is_fips_enabled(nullptr) == 1 &&
           OSSL_PROVIDER_available(nullptr, "fips") == 1;
}

// Loads the FIPS provider through its configuration and turns FIPS
// properties on; false when the provider does not load.
bool SwitchFipsOn(StartupState& state) {
    if (!state.fipsProvider) {
        FileLocation folder = state.fipsFolderSet ? state.fipsFolder : ExecutableFolder();
        std::string configuration = folder.ToStdString() + "\\openssl-fips.cnf";
        if (GetFileAttributesA(configuration.c_str()) == INVALID_FILE_ATTRIBUTES)
            return false;
        if (OSSL_PROVIDER_set_default_search_path(nullptr, folder.CStr()) != 1)
            return false;
        // The configuration names the module's own configuration relative
        // to its folder.
        char previous[MAX_PATH];
        DWORD length = GetCurrentDirectoryA(sizeof previous, previous);
        SetCurrentDirectoryA(folder.CStr());
        int loaded = OSSL_LIB_CTX_load_config(nullptr, configuration.c_str());
        if (length > 0 && length < sizeof previous)
            SetCurrentDirectoryA(previous);
        if (loaded != 1)
            return false;
        state.fipsProvider = OSSL_PROVIDER_load(nullptr, "fips");
        if (!state.fipsProvider)
            return false;
    }
    return EVP_default_properties_enable_fips(nullptr, 1) == 1 && FipsActive(state);
}

// FIPS properties off; the default provider is loaded so that the library's
// non-FIPS algorithms are there again.
void SwitchFipsOff(StartupState& state) {
    EVP_default_properties_enable_fips(nullptr, 0);
    if (!state.defaultProvider)
        state.defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
}

} // namespace

std::string DescribeOpenSSLErrorQueue(const char* base) {
    unsigned long code = ERR_get_error();
    if (code == 0)
        return base;
    std::string text;
    for (bool first = true; code != 0; code = ERR_get_error(), first = false) {
        if (!first)
            text += "; ";
        const char* reason = ERR_reason_error_string(code);
        if (reason)
            text += reason;
    }
    text += " (";
    text += base;
    text += ")";
    return text;
}

void InitializeOpenSSL(bool fipsMode) {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    AdjustForOldWindows();
    if (!state.initialised)
        InitialiseLibrary(state);
    if (fipsMode == FipsActive(state))
        return;
    ++state.counts.fipsSwitchCalls;
    if (fipsMode) {
        if (!SwitchFipsOn(state)) {
            SwitchFipsOff(state);
            throw KVE_FIPS_mode_set_Failed();
        }
    } else {
        SwitchFipsOff(state);
    }
}

bool DeferOpenSSLStart() {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    if (state.initialised)
        return false;
    state.startOnFirstUse = true;
    return true;
}

bool IsOpenSSLInitialized() {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    return state.initialised || state.startOnFirstUse;
}

void RequireOpenSSL() {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    if (state.initialised)
        return;
    if (!state.startOnFirstUse)
        throw OpenSSLNotInitialized();
    AdjustForOldWindows();
    InitialiseLibrary(state);
}

bool IsFipsModeActive() {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    return FipsActive(state);
}

void SetFipsModuleFolder(const FileLocation& folder) {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    state.fipsFolder = folder;
    state.fipsFolderSet = true;
}

void SetSslLibraryStartup(void (*startup)()) {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    state.sslStartup = startup;
}

OpenSSLStartupCounts GetOpenSSLStartupCounts() {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    return state.counts;
}

void SetFipsRequest(bool requested, const char* text) {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    state.request.requested = requested;
    state.request.text = text ? text : "";
}

CriticalSectionArray::CriticalSectionArray(size_t n)
    : count(n), storage(new unsigned char[n * sizeof(CRITICAL_SECTION)]) {
    for (size_t i = 0; i < n; ++i)
        InitializeCriticalSection(At(i));
}

CriticalSectionArray::~CriticalSectionArray() {
    for (size_t i = 0; i < count; ++i)
        DeleteCriticalSection(At(i));
}

_RTL_CRITICAL_SECTION* CriticalSectionArray::At(size_t i) const {
    return reinterpret_cast<CRITICAL_SECTION*>(storage.get()) + i;
}

void LockingCallback(int mode, int i, const char*, int) {
    StartupState& state = State();
    if (!state.sections || i < 0 || static_cast<size_t>(i) >= state.sections->Size())
        return;
    std::vector<ScopedLock>& held = *state.heldLocks;
    if (mode & CRYPTO_LOCK)
        held[i] = AcquireLock(state.sections->At(i));
    else
        held[i] = ScopedLock();
}

unsigned long ThreadIdCallback() {
    return GetCurrentThreadId();
}

size_t OpenSSLLockCount() {
    StartupState& state = State();
    return state.sections ? state.sections->Size() : 0;
}

FipsStatus& EvalFipsContext::GetFipsStatus(FipsStatus& out) {
    StartupState& state = State();
    ScopedLock held = AcquireLock(state.lock);
    out.active = FipsActive(state);
    out.requested = state.request.requested;
    out.text = state.request.text.c_str();
    out.hasDetails = false;
    return out;
}
