// The entry point of a framework program: runs the application object that
// the program defines statically.
#include "foundation/ExceptionGlobals.h"
#include "framework/CWinApp.h"
#include "framework/ExceptionBarrier.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    PrepareThreadExceptionState();
    CWinApp* application = AfxGetApp();
    if (!application)
        return -1;
    return CallBehindBarrier("program entry", -1, [&] {
        application->InitializeForModule(instance);
        if (!application->InitInstance())
            return application->ExitInstance();
        return application->Run();
    });
}
