#include "jinter/JinterProgram.h"

#include "enginehost/RSoPWMIInspectorContext.h"
#include "foundation/FileLocation.h"
#include "foundation/RegisterDocumentType.h"
#include "jinter/JinterCommandLine.h"
#include "jinter/JinterResources.h"
#include "jinter/JinterServices.h"
#include "jinter/JinterWindow.h"
#include "jinter/WindowsKVESubsectionStore.h"

#include <objbase.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void ShowLoaderMessage(const char* text) {
    if (text)
        MessageBoxA(nullptr, text, "Jinter", MB_OK | MB_ICONERROR);
}

// Destroys the main window when start-up ends early, before its object goes.
class MainWindowGuard {
public:
    explicit MainWindowGuard(JinterWindow& main) : main(main) {}
    ~MainWindowGuard() {
        if (main.Window()) {
            SendMessageA(main.Editor(), EM_SETMODIFY, FALSE, 0);
            DestroyWindow(main.Window());
        }
    }
    MainWindowGuard(const MainWindowGuard&) = delete;
    MainWindowGuard& operator=(const MainWindowGuard&) = delete;

private:
    JinterWindow& main;
};

} // namespace

int RunJinter(HINSTANCE instance, int showCommand, JinterServices& services, JinterPrompter& prompter) {
    char programPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, programPath, sizeof programPath);
    std::vector<std::string> words;
    for (int index = 1; index < __argc; ++index)
        words.push_back(__argv[index]);
    JinterCommandLine commandLine = ParseJinterCommandLine(words);

    ProgramComApartment com;
    JinterWindow main(instance, services, prompter);
    MainWindowGuard guard(main);
    if (!main.Create())
        return 0;
    main.SetMailFields(commandLine.mailAddress, commandLine.mailSubject);
    if (!commandLine.document.empty())
        main.OpenInitialDocument(commandLine.document.c_str());
    ShowWindow(main.Window(), showCommand);
    UpdateWindow(main.Window());

    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDC_JINTER));
    services.RegisterHostApplication(instance);
    FileLocation clientFolder(programPath);
    FileLocation programFolder = clientFolder.Parent();
    FileLocation masthead = programFolder.Child("ActionSite.vmst");
    SubsectionStore& options = WindowsPlatform::JinterGlobalOptions();
    FileLocation storageFolder = ReadLocationWithDefault(options, "StoragePath", programFolder.CStr());
    FileLocation libraryFolder = ReadLocationWithDefault(options, "LibPath", programFolder.CStr());
    services.SetHostLocations(clientFolder, storageFolder, libraryFolder);
    if (!services.InitializeCryptography(masthead))
        return 0;
    if (!services.LoadEngineAndInspectors(programFolder, ShowLoaderMessage))
        return 0;
    RegisterDocumentType(".jinter", "Jinter.Document", "Jinter Document", programPath, nullptr, "1", false);
    DragAcceptFiles(main.Window(), TRUE);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (accelerators && TranslateAcceleratorA(main.Window(), accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
