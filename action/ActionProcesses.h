#pragma once
// Process creation and the worker threads of the commands that start
// programs. Handles are plain pointers here so that includers need no Win32
// header.
#include <cstdint>
#include <string>

// CreateProcessA's DETACHED_PROCESS: a console program starts without a
// console.
constexpr uint32_t DetachedProcessFlag = 0x8;

// A thread procedure as _beginthreadex takes it.
using ActionWorkerProcedure = unsigned(__stdcall*)(void*);

// Starts the procedure with the argument on a thread with a 1 MiB stack and
// stores its handle in the slot; false (the slot untouched) when no thread was
// created.
bool StartActionWorker(ActionWorkerProcedure procedure, void* argument, void** threadSlot);

// CreateProcessA with no application name, the command line, handles not
// inherited, the caller's environment and current folder, and the show flag
// SW_HIDE when hidden. The thread handle is closed at once; the process handle
// is the caller's to close. False when the process was not created, with the
// last error as CreateProcessA left it.
bool StartActionProcess(const std::string& commandLine, uint32_t creationFlags, bool hidden, void*& process);

// Waits for the process in steps of 1000 ms. 0 once it is signalled; the last
// error (-1 when that is 0) as soon as a wait fails, so a broken handle never
// keeps the worker waiting.
int32_t WaitForActionProcess(void* process);

void CloseActionHandle(void* handle);
