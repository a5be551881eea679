#pragma once
// The start-up of the crypto library (once per process) and its FIPS mode.
//
// FIPS mode is the library's FIPS provider loaded and FIPS properties on. The
// provider is the file fips.dll of the FIPS module folder, configured by the
// file openssl-fips.cnf there (which includes the fipsmodule.cnf that the
// provider's installer wrote); the folder is the program's own folder unless
// SetFipsModuleFolder names another.
#include "engine/abi/InspectorContext.h"
#include "foundation/FileLocation.h"

#include <cstdint>
#include <memory>
#include <vector>

struct _RTL_CRITICAL_SECTION;

// Initialises the library once per process, then brings its FIPS mode to
// fipsMode. Later calls only switch the mode. Throws Windows::Error,
// CRYPTO_set_mem_functions_Failed (the library stays uninitialised),
// KVE_FIPS_mode_set_Failed (the library is initialised and outside FIPS mode)
// or std::bad_alloc. Serialised by the start-up lock.
void InitializeOpenSSL(bool fipsMode);
// Instead of InitializeOpenSSL(false) at start-up: the library starts, outside
// FIPS mode, at the first RequireOpenSSL, so that a program that never asks
// for a crypto service never pays for the start. False (nothing deferred)
// when the library has started already; the caller then sets the mode with
// InitializeOpenSSL.
bool DeferOpenSSLStart();
// True once the library has started or is set to start on first use.
bool IsOpenSSLInitialized();
// Starts the library when its start was deferred; OpenSSLNotInitialized
// when it has neither started nor been set to start. Every crypto service
// calls it before its first call into the library.
void RequireOpenSSL();
// True when the FIPS provider is loaded and FIPS properties are on.
bool IsFipsModeActive();

// The folder of fips.dll and openssl-fips.cnf; takes effect at the next
// switch into FIPS mode.
void SetFipsModuleFolder(const FileLocation& folder);
// A start-up step of the SSL library, run once during the library's first
// initialisation (the program with a TLS client registers one).
void SetSslLibraryStartup(void (*startup)());

// How often the start-up touched the library; for diagnostics.
struct OpenSSLStartupCounts {
    uint32_t memoryFunctionCalls;
    uint32_t fipsSwitchCalls;
};
OpenSSLStartupCounts GetOpenSSLStartupCounts();

// The program's FIPS request and the failure text of its attempt (or an
// empty text), for GetFipsStatus.
void SetFipsRequest(bool requested, const char* text);

// n critical sections, each initialised when the array is made and deleted
// with it.
class CriticalSectionArray {
public:
    explicit CriticalSectionArray(size_t n);
    CriticalSectionArray(const CriticalSectionArray&) = delete;
    CriticalSectionArray& operator=(const CriticalSectionArray&) = delete;
    ~CriticalSectionArray();
    size_t Size() const { return count; }
    _RTL_CRITICAL_SECTION* At(size_t i) const;

private:
    size_t count;
    std::unique_ptr<unsigned char[]> storage;
};

// The library's locking call-back: bit 0 of mode (lock) set enters section i
// and keeps the entry in slot i of the held-lock array; otherwise slot i is
// emptied, which leaves the section it held. An index outside the arrays is
// ignored. The library of this system takes its own locks, so only the
// host's code calls it.
void LockingCallback(int mode, int i, const char* file, int line);
// The library's thread id: the Win32 thread id.
unsigned long ThreadIdCallback();
// The number of locks of the arrays (0 before start-up).
size_t OpenSSLLockCount();

// The engine's FIPS facet.
class EvalFipsContext : public InspectorFipsContext {
public:
    // active from the library, requested and text from SetFipsRequest,
    // hasDetails false; the detail fields are left alone.
    FipsStatus& GetFipsStatus(FipsStatus& out) override;
};
