#pragma once
// Switches off the file-system redirection of a 32-bit process on 64-bit
// Windows for the length of a scope.

// The two redirection calls; each answers true when the system call succeeded.
struct Wow64RedirectionFunctions {
    bool (*disable)(void** saved);
    bool (*revert)(void* saved);
};

// The functions of "Kernel32.dll", each looked up on its first use; a function
// that is not found does nothing and answers false.
const Wow64RedirectionFunctions& KernelWow64RedirectionFunctions();

class Wow64RedirectionGuard {
public:
    // With disable set, switches redirection off until the guard goes.
    explicit Wow64RedirectionGuard(bool disable);
    Wow64RedirectionGuard(bool disable, const Wow64RedirectionFunctions& functions);
    Wow64RedirectionGuard(const Wow64RedirectionGuard&) = delete;
    Wow64RedirectionGuard& operator=(const Wow64RedirectionGuard&) = delete;
    // Reverts only a disable call that succeeded: a revert with a value that
    // the system never filled in would corrupt the thread's state.
    ~Wow64RedirectionGuard();

    // True while this guard holds redirection off.
    bool IsDisabled() const { return disabled; }

private:
    void* savedValue = nullptr;
    bool disable;
    bool disabled = false;
    const Wow64RedirectionFunctions& functions;
};
