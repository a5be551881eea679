#include "action/ActionRunOwner.h"

#include "foundation/FileLocation.h"
#include "foundation/Windows.h"

#include <atomic>
#include <string>

namespace {

std::atomic<ActionRunView*> owner{nullptr};

} // namespace

ActionRunView* EvaluatorLockOwner() {
    return owner.load();
}

void SetEvaluatorLockOwner(ActionRunView* view) {
    owner.store(view);
}

namespace {

std::atomic<bool> stepInProgress{false};

} // namespace

bool TryTakeEvaluatorLock(ActionRunView* run) {
    ActionRunView* expected = nullptr;
    return owner.compare_exchange_strong(expected, run) || expected == run;
}

namespace {

// The lock file of the folder the lock holder works in; only the holder
// opens and closes it.
HANDLE folderLock = INVALID_HANDLE_VALUE;

const char* const lockFileName = "__evaluator.lock";

// True when the folder's lock file is now held, or cannot be made at all.
bool TakeFolderLock(const FileLocation& folder) {
    if (folder.IsEmpty() || folderLock != INVALID_HANDLE_VALUE)
        return true;
    std::string path;
    try {
        path = PlatformPath(folder.Child(lockFileName));
    } catch (...) {
        return true;
    }
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Held by another process, or being deleted as its holder closes it;
        // a folder where the file cannot even be made is shared with no one.
        const DWORD error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
            return false;
        return error != ERROR_ACCESS_DENIED || GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
    }
    folderLock = file;
    return true;
}

void ReleaseFolderLock() {
    if (folderLock == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(folderLock);
    folderLock = INVALID_HANDLE_VALUE;
}

} // namespace

bool TryTakeEvaluatorLock(ActionRunView* run, const FileLocation& sharedFolder) {
    ActionRunView* expected = nullptr;
    if (owner.compare_exchange_strong(expected, run)) {
        if (TakeFolderLock(sharedFolder))
            return true;
        owner.store(nullptr);
        return false;
    }
    return expected == run;
}

void ReleaseEvaluatorLock(ActionRunView* run) {
    if (owner.load() == run)
        ReleaseFolderLock();
    ActionRunView* expected = run;
    owner.compare_exchange_strong(expected, nullptr);
}

bool HoldsEvaluatorLock(const ActionRunView* run) {
    return owner.load() == run;
}

bool TryBeginStep(ActionRunView* run) {
    if (owner.load() != run)
        return false;
    bool expected = false;
    return stepInProgress.compare_exchange_strong(expected, true);
}

void EndStep() {
    stepInProgress.store(false);
}
