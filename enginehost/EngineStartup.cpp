#include "enginehost/EngineStartup.h"

#include "enginehost/ClientFolderName.h"
#include "foundation/WellKnownLocations.h"

bool LoadEngineAndInspectors(const FileLocation& programFolder, LoadingMessageSink reporter) {
    const FileLocation library = programFolder.Child(ClientFolderName::library);
    if (!CheckAndBindEngine(library.Child(ClientFolderName::engine), reporter))
        return false;
    LoadInspectorLibraries(library.Child(ClientFolderName::inspectors), reporter);
    return true;
}

bool LoadEngineAndInspectors(LoadingMessageSink reporter) {
    return LoadEngineAndInspectors(ExecutableFolder(), reporter);
}
