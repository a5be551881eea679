#include "debugger/DebuggerEngineLoading.h"

#include "debugger/FatalError.h"

#include "enginehost/EngineLoader.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "foundation/FileLocation.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <string>

namespace {
bool loaderMessageSeen = false;
std::string lastLoaderMessage;
} // namespace

void OnLoaderMessage(const char* message) {
    loaderMessageSeen = true;
    lastLoaderMessage = message ? message : "";
}

void ReportInspectorLoadFailure(const char* folder, const char* message) {
    std::string text = "Error loading inspectors from folder \"";
    text += folder;
    text += "\"\r\n\r\n";
    text += message;
    ReportFatalError(text, "Error Loading Inspectors");
}

bool LoadEngineAndInspectors() {
    InspectorLibraryRegistry::Instance().Add(GetModuleHandleA(nullptr), "HostApplication");
    const FileLocation library = ExecutableFolder().Child("KVELib");
    const FileLocation engine = library.Child("Engine.dll");
    const FileLocation inspectors = library.Child("Inspectors");
    if (!CheckAndBindEngine(engine, OnLoaderMessage))
        ReportInspectorLoadFailure(inspectors.CStr(), lastLoaderMessage.c_str());
    loaderMessageSeen = false;
    LoadInspectorLibraries(inspectors, OnLoaderMessage);
    if (loaderMessageSeen)
        ReportInspectorLoadFailure(inspectors.CStr(), lastLoaderMessage.c_str());
    if (!BindEngineTypeApi())
        ReportInspectorLoadFailure(inspectors.CStr(),
                                   "This version of the Sarnic Debugger requires a more recent Engine.dll version");
    return true;
}
