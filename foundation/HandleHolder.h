#pragma once
// Owners of kernel handles, loaded libraries and global memory, and the
// checked event and wait calls. Each owner releases what it holds in its
// destructor and is move-only.
#include "foundation/WindowsError.h"

#include <cstdint>

struct _SECURITY_ATTRIBUTES;

// Closes a handle and swallows every failure (destructors use it).
void CloseHandleNoThrow(void* handle) noexcept;

// A kernel handle; empty is INVALID_HANDLE_VALUE. Destruction closes a held
// handle, ignoring failures.
class HandleHolder {
public:
    HandleHolder() = default;
    explicit HandleHolder(void* handle) { Adopt(handle); }
    HandleHolder(HandleHolder&& other) noexcept : handle(other.Release()) {}
    HandleHolder& operator=(HandleHolder&& other) noexcept {
        if (&other != this)
            Adopt(other.Release());
        return *this;
    }
    HandleHolder(const HandleHolder&) = delete;
    HandleHolder& operator=(const HandleHolder&) = delete;
    ~HandleHolder() { Adopt(Empty()); }

    // Closes the held handle (errors swallowed) and takes the new one; null is
    // kept as empty.
    void Adopt(void* newHandle) noexcept;
    void* Release() noexcept {
        void* held = handle;
        handle = Empty();
        return held;
    }
    void* Get() const { return handle; }
    bool IsEmpty() const { return handle == Empty(); }
    static void* Empty() { return reinterpret_cast<void*>(static_cast<intptr_t>(-1)); }

private:
    void* handle = Empty();
};

// A module loaded with LoadLibraryA; destruction frees it, ignoring failures.
class LibraryHolder {
public:
    LibraryHolder() = default;
    explicit LibraryHolder(Windows::ModuleHandle module) : module(module) {}
    LibraryHolder(LibraryHolder&& other) noexcept : module(other.Release()) {}
    LibraryHolder& operator=(LibraryHolder&& other) noexcept {
        if (&other != this) {
            Free();
            module = other.Release();
        }
        return *this;
    }
    LibraryHolder(const LibraryHolder&) = delete;
    LibraryHolder& operator=(const LibraryHolder&) = delete;
    ~LibraryHolder() { Free(); }

    Windows::ModuleHandle Release() noexcept {
        Windows::ModuleHandle held = module;
        module = nullptr;
        return held;
    }
    Windows::ModuleHandle Get() const { return module; }
    void Free() noexcept;

private:
    Windows::ModuleHandle module = nullptr;
};

// GlobalFree of a non-null handle; a failure (GlobalFree returns the handle)
// throws Windows::Error.
void FreeGlobalMemory(void* memory);

// An HGLOBAL. The destructor frees it with FreeGlobalMemory and so may throw.
class GlobalMemoryHolder {
public:
    GlobalMemoryHolder() = default;
    explicit GlobalMemoryHolder(void* memory) : memory(memory) {}
    GlobalMemoryHolder(GlobalMemoryHolder&& other) noexcept : memory(other.Release()) {}
    GlobalMemoryHolder(const GlobalMemoryHolder&) = delete;
    GlobalMemoryHolder& operator=(const GlobalMemoryHolder&) = delete;
    ~GlobalMemoryHolder() noexcept(false) { FreeGlobalMemory(Release()); }

    void* Release() noexcept {
        void* held = memory;
        memory = nullptr;
        return held;
    }
    void* Get() const { return memory; }

private:
    void* memory = nullptr;
};

void SetEventChecked(void* event);
void ResetEventChecked(void* event);
// WaitForSingleObject; WAIT_FAILED throws, any other result is returned.
uint32_t WaitChecked(void* handle, uint32_t milliseconds);
// CreateEventA; a null result throws.
HandleHolder CreateEventChecked(_SECURITY_ATTRIBUTES* security, bool manualReset, bool initiallySignalled,
                                const char* name);
