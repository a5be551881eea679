// The Jinter program: the window library over the engine host.
#include "foundation/ExceptionGlobals.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"
#include "jinter/EngineHostServices.h"
#include "jinter/JinterProgram.h"
#include "jinter/JinterPrompter.h"
#include "jinter/JinterServices.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    PrepareThreadExceptionState();
    try {
        EngineHostServices services;
        return RunJinter(instance, showCommand, services, SystemPrompter());
    } catch (...) {
        MessageBoxA(nullptr, DescribeCurrentException().c_str(), "Jinter", MB_OK | MB_ICONERROR);
        return 0;
    }
}
