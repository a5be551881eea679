#pragma once
// Process creation and the worker threads of the commands that start
// programs, downloads and imports, with the stop signal of the run that
// starts them. Handles are plain pointers here so that includers need no
// Win32 header.
#include "action/ActionRunOwner.h"
#include "action/ActionRunRecords.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// CreateProcessA's DETACHED_PROCESS: a console program starts without a
// console.
constexpr uint32_t DetachedProcessFlag = 0x8;
// What a worker's wait reports when its run was stopped (ERROR_CANCELLED).
constexpr int32_t WorkerStoppedStatus = 1223;

// The stop signal of one run, shared by the evaluator that runs it and by
// every worker the run starts. Raise wakes every wait that watches it. Each
// worker holds the signal until it ends, so a worker left behind by an ended
// run touches nothing of its evaluator.
//
// A run that ends while a worker still lives hands the evaluator lock over
// to its signal (HandOverLock); the last worker of the run to end releases
// it. No other run can start meanwhile, so what the worker writes (the
// process-wide command state, the download folder) stays its own.
class ActionRunSignal : private ActionRunView {
public:
    // Throws Windows::Error when the system cannot make the event.
    ActionRunSignal();
    ActionRunSignal(const ActionRunSignal&) = delete;
    ActionRunSignal& operator=(const ActionRunSignal&) = delete;
    ~ActionRunSignal();

    void Raise();
    bool IsRaised() const;
    // The manual-reset event that Raise sets.
    void* Event() const { return event; }

    // Counted by StartActionWorker around each worker's life.
    void WorkerStarted();
    void WorkerEnded();
    // The evaluator lock, held by holder, becomes this signal's until the
    // last live worker ends; with no worker alive it is released at once.
    // Nothing happens when holder does not hold the lock.
    void HandOverLock(const ActionRunView* holder);
    // True while this signal holds the evaluator lock for its workers.
    bool HoldsLock() const { return HoldsEvaluatorLock(this); }

private:
    // The stand-in run the engine's call-backs see while the signal holds
    // the lock: a finished run waiting for its worker.
    int32_t RunState() const override { return static_cast<int32_t>(::RunState::Finished); }
    uint16_t CurrentLine() const override { return 0; }
    bool IsWaitingForWorker() const override { return true; }
    const ActionParameterList* Parameters() const override { return nullptr; }

    void* event;
    std::mutex mutex;
    int liveWorkers = 0;
    bool lockHandedOver = false;
};

// The signal of the run now in progress, which workers started from now on
// watch; null (the default) for none. Set by the evaluator lock's holder.
void SetCurrentRunSignal(std::shared_ptr<ActionRunSignal> signal);
std::shared_ptr<ActionRunSignal> CurrentRunSignal();

// On a worker thread started by StartActionWorker: whether its run was
// stopped, and the event raised then (null when it watches none). False and
// null on any other thread.
bool ActionWorkerStopRequested();
void* ActionWorkerStopEvent();

// A thread procedure as _beginthreadex takes it.
using ActionWorkerProcedure = unsigned(__stdcall*)(void*);

// Starts the procedure with the argument on a thread with a 1 MiB stack,
// watching the current run signal, and stores its handle in the slot; false
// (the slot untouched) when no thread was created.
bool StartActionWorker(ActionWorkerProcedure procedure, void* argument, void** threadSlot);

// CreateProcessA with no application name, the command line, handles not
// inherited, the caller's environment and current folder, and the show flag
// SW_HIDE when hidden. The thread handle is closed at once; the process handle
// is the caller's to close. False when the process was not created, with the
// last error as CreateProcessA left it.
bool StartActionProcess(const std::string& commandLine, uint32_t creationFlags, bool hidden, void*& process);

// Waits for the process in steps of 1000 ms, and on a worker thread for its
// run's stop signal too. 0 once the process is signalled; WorkerStoppedStatus
// when the run was stopped first (the process goes on); the last error (-1
// when that is 0) as soon as a wait fails, so a broken handle never keeps the
// worker waiting.
int32_t WaitForActionProcess(void* process);

// The command line with which the command interpreter runs text: the
// interpreter named by ComSpec (quoted when it holds a blank), else "cmd.exe",
// then " /c " and the text.
std::string InterpreterCommandLine(const std::string& text);

void CloseActionHandle(void* handle);
