#include "eval/EvalProgram.h"

#include "enginehost/ClientFolderName.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/EngineStartup.h"
#include "enginehost/InspectorLibraryRegistry.h"
#include "enginehost/JinterFile.h"
#include "enginehost/ProcessTable.h"
#include "enginehost/RSoPWMIInspectorContext.h"
#include "eval/ComplianceDocument.h"
#include "eval/FipsModeSelection.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

const int usageError = -1;
const int engineError = -2;
const int evaluateFailure = -3;
const int notAllTrue = -4;
const int exceptionEscaped = -5;

struct EvalOptions {
    bool complianceMode = false;
    bool showTimes = false;
    bool showTypes = false;
};

void WriteUsage(const char* program) {
    fprintf(stderr, "usage: %s <sourceFile> <destFile> [EvalXML | [Jinter] [Types] [Times]] \n", program);
    fprintf(stderr, "       EvalXML = input/output Korvane compliance XML, exit code = 0 if all True\n");
    fprintf(stderr, "       Jinter = input and output in Q: and A: format\n");
    fprintf(stderr, "       Types = output expression types\n");
    fprintf(stderr, "       Times = output evaluation time in microseconds\n");
}

EvalOptions ReadWords(int argc, char* argv[]) {
    EvalOptions options;
    for (int index = 3; index < argc; ++index) {
        if (_stricmp(argv[index], "EvalXML") == 0)
            options.complianceMode = true;
        else if (_stricmp(argv[index], "Times") == 0)
            options.showTimes = true;
        else if (_stricmp(argv[index], "Types") == 0)
            options.showTypes = true;
    }
    return options;
}

// The process-wide start-up: the host application's entry, the folders and
// the crypto library; then the engine. Returns 0 or the exit code of the
// failure.
int StartUp() {
    InspectorLibraryRegistry::Instance().Add(GetModuleHandleA(nullptr), "HostApplication");
    const FileLocation programFolder = ExecutableFolder();
    SetLibraryFolder(programFolder.Child(ClientFolderName::library));
    SetStorageFolder(programFolder);
    if (!InitializeCryptography(programFolder.Child(ClientFolderName::masthead)))
        return usageError;
    if (!LoadEngineAndInspectors(programFolder, ReportToStandardError))
        return engineError;
    return 0;
}

int EvaluateComplianceMode(const char* source, const char* destination) {
    const FileLocation sourceLocation(source);
    const FileLocation destinationLocation(destination);
    // Walked when a question first reads the table.
    ProcessTable::Instance().MarkDirty();
    EvalContext context(nullptr);
    InitInspectorCallbacks(context, true);
    if (!EvaluateComplianceDocument(sourceLocation, destinationLocation, context)) {
        fprintf(stderr, "All results were not 'True'\n");
        return notAllTrue;
    }
    fprintf(stderr, "All results were 'True'\n");
    return 0;
}

int Evaluate(int argc, char* argv[]) {
    const EvalOptions options = ReadWords(argc, argv);
    // Ends after every other object of the run, so the run's snapshots are
    // deleted while COM is up, whichever way the run ends.
    ProgramComApartment com;
    if (int failure = StartUp())
        return failure;
    if (options.complianceMode)
        return EvaluateComplianceMode(argv[1], argv[2]);
    if (!ProcessJinterFile(argv[1], argv[2], true, options.showTimes, true, options.showTypes)) {
        fprintf(stderr, "evaluate failure\n");
        return evaluateFailure;
    }
    return 0;
}

} // namespace

void ReportToStandardError(const char* text) {
    if (text)
        fprintf(stderr, "%s\n", text);
}

int EvalMain(int argc, char* argv[]) {
    if (argc < 3 || argc > 7) {
        WriteUsage(argc > 0 && argv[0] ? argv[0] : "eval");
        return usageError;
    }
    // Start-up and evaluation share the handlers, so that every failure ends
    // with its message and the same exit code.
    try {
        return Evaluate(argc, argv);
    } catch (const std::exception& error) {
        const std::string text = error.what();
        fprintf(stderr, "\nError: %s\n", text.c_str());
        return exceptionEscaped;
    } catch (...) {
        fprintf(stderr, "Unhandled exception\n");
        return exceptionEscaped;
    }
}
