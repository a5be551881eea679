#pragma once
// The process-wide registry of every module loaded for the engine: the
// program itself ("HostApplication"), the engine and the inspector libraries.
//
// Filled on the main thread at start-up, before any evaluation; read later
// from any evaluating thread without a lock, when it no longer changes.
#include "foundation/SegmentedArray.h"
#include "foundation/Stringy.h"
#include "foundation/WindowsError.h"

#include <cstdint>

// One loaded module under its module name. Entries are never removed.
struct InspectorLibraryEntry {
    Windows::ModuleHandle module = nullptr;
    Stringy name;

    // Keeps the handle and a copy of the name; the copy may throw.
    InspectorLibraryEntry& Set(Windows::ModuleHandle handle, const char* moduleName);
};

class InspectorLibraryRegistry {
public:
    // Built on first use, destroyed at exit (the names are freed, the modules
    // stay loaded).
    static InspectorLibraryRegistry& Instance();

    InspectorLibraryRegistry();
    InspectorLibraryRegistry(const InspectorLibraryRegistry&) = delete;
    InspectorLibraryRegistry& operator=(const InspectorLibraryRegistry&) = delete;
    ~InspectorLibraryRegistry();

    // Appends an entry; when copying the name throws, the registry is left as
    // it was and the exception passes on.
    void Add(Windows::ModuleHandle module, const char* name);
    // The module of the first entry, in the order of loading, whose name has
    // exactly these bytes (case-sensitive); null when none.
    Windows::ModuleHandle FindByName(const char* name, uint32_t length) const;
    // The module of the entry at that position; null when index >= Count().
    Windows::ModuleHandle ModuleAt(uint32_t index) const;
    size_t Count() const { return entries.Count(); }

private:
    InspectorLibraryEntry& At(size_t index) const { return *static_cast<InspectorLibraryEntry*>(entries.At(index)); }

    alignas(8) char firstSegment[16 * sizeof(InspectorLibraryEntry)];
    SegmentedArray entries;
};

// The two call-backs of the engine's library facet.
Windows::ModuleHandle FindInspectorLibraryByName(const char* name, uint32_t length);
Windows::ModuleHandle GetInspectorLibraryByIndex(uint32_t index);
