#include "enginehost/InspectorLibraryRegistry.h"

#include <cstring>
#include <new>

InspectorLibraryEntry& InspectorLibraryEntry::Set(Windows::ModuleHandle handle, const char* moduleName) {
    name = moduleName;
    module = handle;
    return *this;
}

InspectorLibraryRegistry& InspectorLibraryRegistry::Instance() {
    static InspectorLibraryRegistry registry;
    return registry;
}

InspectorLibraryRegistry::InspectorLibraryRegistry()
    : entries(sizeof(InspectorLibraryEntry), firstSegment, firstSegment + sizeof firstSegment) {}

InspectorLibraryRegistry::~InspectorLibraryRegistry() {
    for (size_t i = entries.Count(); i-- > 0;)
        At(i).~InspectorLibraryEntry();
    entries.RemoveLast(entries.Count());
}

void InspectorLibraryRegistry::Add(Windows::ModuleHandle module, const char* name) {
    InspectorLibraryEntry* entry = new (entries.Append()) InspectorLibraryEntry;
    try {
        entry->Set(module, name);
    } catch (...) {
        entry->~InspectorLibraryEntry();
        entries.PopBack();
        throw;
    }
}

Windows::ModuleHandle InspectorLibraryRegistry::FindByName(const char* name, uint32_t length) const {
    for (size_t i = 0; i < entries.Count(); ++i) {
        const InspectorLibraryEntry& entry = At(i);
        if (entry.name.Length() == length && (length == 0 || std::memcmp(entry.name.CStr(), name, length) == 0))
            return entry.module;
    }
    return nullptr;
}

Windows::ModuleHandle InspectorLibraryRegistry::ModuleAt(uint32_t index) const {
    return index < entries.Count() ? At(index).module : nullptr;
}

Windows::ModuleHandle FindInspectorLibraryByName(const char* name, uint32_t length) {
    return InspectorLibraryRegistry::Instance().FindByName(name, length);
}

Windows::ModuleHandle GetInspectorLibraryByIndex(uint32_t index) {
    return InspectorLibraryRegistry::Instance().ModuleAt(index);
}
