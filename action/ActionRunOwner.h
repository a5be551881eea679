#pragma once
// What the engine's action call-backs may learn of the run that holds the
// process-wide evaluator lock. The evaluator that takes the lock installs
// itself here and removes itself when it lets the lock go; the call-backs run
// on that evaluator's thread, during its own relevance evaluations.
#include <cstdint>

class ActionParameterList;
class FileLocation;

class ActionRunView {
public:
    // 0 idle, 1 running, 2 failed, 3 finished.
    virtual int32_t RunState() const = 0;
    virtual uint16_t CurrentLine() const = 0;
    // True while the evaluator waits for the worker thread of a command.
    virtual bool IsWaitingForWorker() const = 0;
    // The parameters of the run; null when it has none.
    virtual const ActionParameterList* Parameters() const = 0;

protected:
    ~ActionRunView() {}
};

// The holder of the evaluator lock, or null.
ActionRunView* EvaluatorLockOwner();
void SetEvaluatorLockOwner(ActionRunView* owner);

// The evaluator lock: taken when no run holds it or this one does (one
// atomic test-and-set); released only by its holder.
bool TryTakeEvaluatorLock(ActionRunView* run);
// The same lock held across the processes whose runs work in one folder:
// besides the process's own lock, the folder's lock file is held open for
// exclusive use until the lock is released (or the process ends), so two
// processes never run actions on one folder's working files at once. False,
// holding nothing, while another process holds the file. A folder that is
// empty, or where no lock file can be made, is shared with no one.
bool TryTakeEvaluatorLock(ActionRunView* run, const FileLocation& sharedFolder);
// Releases the process's lock and the folder's lock file with it.
void ReleaseEvaluatorLock(ActionRunView* run);
bool HoldsEvaluatorLock(const ActionRunView* run);
// The step-in-progress flag: taken only by the lock's holder and only when no
// step is in progress.
bool TryBeginStep(ActionRunView* run);
void EndStep();
