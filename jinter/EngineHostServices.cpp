#include "jinter/EngineHostServices.h"

#include "enginehost/ClientStorage.h"
#include "enginehost/EngineStartup.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "enginehost/JinterFile.h"
#include "eval/FipsModeSelection.h"

void EngineHostServices::RegisterHostApplication(HINSTANCE__* module) {
    InspectorLibraryRegistry::Instance().Add(module, "HostApplication");
}

void EngineHostServices::SetHostLocations(const FileLocation& clientFolder, const FileLocation& storageFolder,
                                          const FileLocation& libraryFolder) {
    SetClientFolder(clientFolder);
    SetStorageFolder(storageFolder);
    SetLibraryFolder(libraryFolder);
}

bool EngineHostServices::InitializeCryptography(const FileLocation& masthead) {
    return ::InitializeCryptography(masthead);
}

bool EngineHostServices::LoadEngineAndInspectors(const FileLocation& programFolder,
                                                 void (*showMessage)(const char* text)) {
    return ::LoadEngineAndInspectors(programFolder, showMessage);
}

bool EngineHostServices::ProcessJinterFile(const char* source, const char* destination, bool postErrors, bool postTimes,
                                           bool evaluate, bool postTypes) {
    return ::ProcessJinterFile(source, destination, postErrors, postTimes, evaluate, postTypes);
}
