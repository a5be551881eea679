#include "enginehost/EngineLoader.h"

#include "enginehost/ClientFolderName.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "foundation/DirectoryIterator.h"
#include "foundation/DottedVersion.h"
#include "foundation/FileItem.h"
#include "foundation/ModuleVersionInfo.h"
#include "foundation/RuntimeBinding.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <cstring>
#include <string>

EngineFunctions EngineApi = {};
EngineTypeFunctions EngineTypeApi = {};
const char* const requiredEngineVersion = "8.0.584.0";

namespace {

bool engineBound = false;

// Stores a looked-up address into the n-th function pointer of a table.
template <class Table> void StoreEntry(Table& table, size_t n, void* address) {
    std::memcpy(reinterpret_cast<char*>(&table) + n * sizeof(void*), &address, sizeof(void*));
}

struct FileTypeExtension {
    const char* extension;
    int type;
};

// Searched in this order.
const FileTypeExtension fileTypeExtensions[] = {
    {".snm", 1}, {".sng", 2}, {".snf", 3}, {".htm", 4}, {".html", 4}, {".txt", 5}, {".log", 6},
    {".bkg", 7}, {".dll", 8}, {".dat", 9}, {"", 10},    {"", 12},     {"", 11},
};

void Report(LoadingMessageSink sink, const std::string& text) {
    if (sink)
        sink(text.c_str());
}

const char installHint[] = "\n\nPlease verify correct installation of Korvane.";

// True when the file's version resource reads and carries the required
// version; readable tells whether it read at all.
bool ReadRequiredVersion(const char* path, Stringy& moduleName, bool& readable) {
    DottedVersion version;
    bool compatible = false;
    readable = ReadModuleVersionInfo(path, version, moduleName, compatible) && !moduleName.IsNull();
    if (!readable)
        return false;
    bool ok = false;
    DottedVersion required = ParseDottedVersion(requiredEngineVersion, std::strlen(requiredEngineVersion), &ok);
    return ModuleVersionMatches(required, version);
}

} // namespace

bool EngineApiIsBound() {
    return engineBound;
}

bool CheckAndBindEngine(const FileLocation& enginePath, LoadingMessageSink sink) {
    FileItem item;
    if (enginePath.IsEmpty() || !item.RefreshAt(enginePath)) {
        Report(sink, std::string("Cannot locate 'Engine.dll'.") + installHint);
        return false;
    }
    Stringy moduleName;
    bool readable = false;
    if (!ReadRequiredVersion(enginePath.CStr(), moduleName, readable)) {
        Report(sink, std::string("Invalid 'Engine.dll'.") + installHint);
        return false;
    }
    if (!BindEngineApi(enginePath, moduleName.CStr())) {
        Report(sink, std::string("Corrupt or incompatible 'Engine.dll'") + installHint);
        return false;
    }
    return true;
}

bool BindEngineApi(const FileLocation& enginePath, const char* moduleName) {
    engineBound = false;
    HMODULE module = LoadLibraryA(enginePath.CStr());
    if (!module)
        return false;
    bool complete = true;
    for (size_t i = 0; i < 20; ++i) {
        void* address = GetProcAddressOrNull(module, EngineFunctionNames[i]);
        StoreEntry(EngineApi, i, address);
        if (!address)
            complete = false;
    }
    if (complete) {
        try {
            InspectorLibraryRegistry::Instance().Add(module, moduleName);
        } catch (...) {
            complete = false;
        }
    }
    if (!complete) {
        // No address into the freed module may survive.
        EngineApi = EngineFunctions{};
        FreeLibrary(module);
        return false;
    }
    engineBound = true;
    return true;
}

void LoadInspectorLibraries(const FileLocation& inspectorFolder, LoadingMessageSink sink) {
    std::string pattern = std::string("*") + FileExtensionOfType(DllFileType());
    for (DirectoryIterator entries(inspectorFolder, pattern.c_str()); entries.IsValid(); entries.Next()) {
        const FindRecord& record = entries.CurrentRecord();
        if (record.attributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        if (std::strcmp(record.name, "KVESessionInspect.dll") == 0)
            continue;
        std::string path = entries.CurrentPath().ToStdString();
        Stringy moduleName;
        bool readable = false;
        bool matches = ReadRequiredVersion(path.c_str(), moduleName, readable);
        if (!readable) {
            Report(sink, "'" + path + "'\nis not a valid Inspector Library.");
            continue;
        }
        if (!matches) {
            Report(sink, "'" + path + "'\nis not compatible with this version of engine.dll.");
            continue;
        }
        HMODULE module = LoadLibraryA(path.c_str());
        if (!module) {
            Report(sink, "Windows failed to load inspector library '" + path + "'");
            continue;
        }
        InspectorLibraryRegistry::Instance().Add(module, moduleName.CStr());
    }
}

bool BindEngineTypeApi(const FileLocation& enginePath) {
    HMODULE module = LoadLibraryA(enginePath.CStr());
    if (!module)
        return false;
    for (size_t i = 0; i < 22; ++i) {
        void* address = GetProcAddressOrNull(module, EngineTypeFunctionNames[i]);
        StoreEntry(EngineTypeApi, i, address);
        if (!address) {
            EngineTypeApi = EngineTypeFunctions{};
            FreeLibrary(module);
            return false;
        }
    }
    return true;
}

bool BindEngineTypeApi() {
    return BindEngineTypeApi(DefaultEnginePath());
}

FileLocation DefaultEnginePath() {
    return ExecutableFolder().Child(ClientFolderName::library).Child(ClientFolderName::engine);
}

FileLocation DefaultInspectorFolder() {
    return ExecutableFolder().Child(ClientFolderName::library).Child(ClientFolderName::inspectors);
}

const char* FileExtensionOfType(int type) {
    for (const FileTypeExtension& row : fileTypeExtensions) {
        if (row.type == type)
            return row.extension;
    }
    return "";
}

int DllFileType() {
    return 8;
}
