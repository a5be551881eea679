#pragma once
// What an action run reports to its receiver: notifications (one per executed
// command, displayed conditional and debug event), the result items that say
// why a run failed, and the record of the end of the run.
#include <cstdint>
#include <string>
#include <vector>

// The state of a run, as the evaluator answers it (the numbers are the ones
// the engine's action call-backs and the batch log see).
enum class RunState : int32_t { Idle = 0, Running = 1, Failed = 2, Finished = 3 };
// The debugger's mode of a run. Stop is final for the run.
enum class DebugMode : int32_t { Run = 0, Paused = 1, Step = 2, Stop = 3 };
// ActionNotification::kind.
enum class NotificationKind : int32_t { Progress = 0, DebugEvent = 2 };
// ActionNotification::event.
enum class DebugEvent : int32_t { BreakpointReached = 1, Stepped = 2, Paused = 3, Continued = 4, Stopped = 5 };
// ActionResultItem::kind; the batch log prints 0 to 5 as letters.
enum class ResultKind : int32_t {
    SyntaxError = 0,
    CommandFailure = 1,
    ConditionFailure = 2,
    PrefetchFailure = 3,
    LockFailure = 6,
};
// The kind of an output line handed to DebugActionCallback::Output.
enum class OutputKind : int32_t { LogLine = 0, DebugEvent = 1, StatusLine = 2, LockMessage = 3 };

struct ActionNotification {
    int32_t kind = 0;       // 0 progress, 2 debug event
    uint8_t flag = 0;       // progress: success (or branch taken); debug event: 1
    uint16_t line = 0;      // progress: the current line; debug event: the current line + 1
    uint32_t commandId = 0; // 0 for a debug event
    int32_t event = 0;      // debug event 1 to 5; 0 for progress
    uint16_t eventFlag = 0; // 1 after "continued" and "stepped"
    std::string text;       // progress: the substituted argument; debug event: its message
    uint64_t time = 0;      // progress: microseconds the step took
    uint16_t depth = 0;     // the display depth
    std::string detail;     // progress: the progress line
};

struct ActionResultItem {
    // 0 syntax error, 1 command failure, 2 condition failure, 3 prefetch or
    // thread failure, 6 evaluator lock failure.
    int32_t kind = 0;
    std::string text;
    uint16_t line = 0;
};

struct ActionRunResult {
    bool success = false; // the run finished (run state 3)
    std::vector<ActionNotification> notifications;
    std::vector<ActionResultItem> results;
    uint64_t elapsed = 0; // microseconds
};
