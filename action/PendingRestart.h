#pragma once
// Whether a restart of the computer is pending, and the marks an action sets
// to say that one is. A restart is pending while the global atom set by a
// mark exists (the system keeps it beyond the process), or while Windows holds
// file renames for its next start that the exclusion list does not cover.
// Used on the evaluator's thread only; no lock.
#include "foundation/FileLocation.h"

#include <string>
#include <vector>

extern const char* const PendingRestartAtomName;         // "__KorvanePendingRestartAtom__"
extern const char* const PendingRestartMarkKey;          // under HKEY_LOCAL_MACHINE
extern const char* const PendingRestartExclusionsKey;    // the exclusion setting's key
extern const char* const PendingFileRenameOperationsKey; // the Session Manager key

// The state a process loads once: the names of the pending-restart list file
// and where that file lies. Tests make their own; the process has one.
class PendingRestartState {
public:
    // LoadPendingRestartState, then CheckRestartPending.
    bool IsRestartPending();
    // LoadPendingRestartState, then AddPendingRestartMarks. A refused write of
    // the registry mark throws Windows::Error; the atom is set by then.
    void MarkRestartPending();

    // Once per object: reads the list file when a restart is pending, else
    // deletes it and the registry mark. Swallows every failure (the names are
    // then empty) and is not tried again.
    void LoadPendingRestartState();
    const std::vector<std::string>& Names() const { return names; }

private:
    void ReadPendingRestartList();

    bool loadPending = true;
    std::vector<std::string> names;
    FileLocation listFile;
};

// The process's state.
PendingRestartState& ProcessPendingRestartState();
bool IsRestartPending();
void MarkRestartPending();

// The atom, or a rename on the next start that no exclusion covers.
bool CheckRestartPending();
// Adds one reference to the atom and writes the registry mark.
void AddPendingRestartMarks();
// Deletes the registry mark key when it exists; nothing when its parent does
// not open.
void ClearPendingRestartRegistryMark();
// "hpqwmi.events", then the ";"-ended items of the setting text.
std::vector<std::string> PendingRestartExclusions(const std::string& settingText);
// An empty entry, or one lone NUL, or one that contains any exclusion (byte
// for byte, case counts).
bool IsRenameExcluded(const std::string& entry, const std::vector<std::string>& exclusions);
