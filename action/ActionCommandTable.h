#pragma once
// The action language's 81 commands: keyword, command id and the minimum
// client version that understands them. Matching takes the first enabled
// entry whose keyword is a prefix of the line, so a keyword that begins with
// another keyword stands before it.
#include "foundation/DottedVersion.h"

#include <cstdint>

struct ActionCommandRecord {
    const char* keyword; // static lower-case text
    uint32_t id;
    uint8_t enabled;    // 1 in every entry; 0 is passed over when matching
    uint8_t secondFlag; // carried as data; nothing reads it
    DottedVersion minimumVersion;
};

// The command ids; 0 is no command.
namespace ActionCommandId {
enum : uint32_t {
    None = 0,
    Delete = 1,
    Copy = 2,
    Move = 3,
    Regset = 4,
    Regdelete = 5,
    SarnicDelete = 6,
    EnableGathering = 7,
    PauseWhile = 8,
    SarnicClose = 9,
    SarnicRestore = 10,
    BrowseTo = 11,
    Dos = 12,
    Run = 13,
    Wait = 14,
    Script = 15,
    Open = 16,
    Download = 17,
    Appendfile = 18,
    Unsubscribe = 19,
    ModuleDelete = 20,
    ModuleAdd = 21,
    ModuleCommit = 22,
    SiteForceEvaluation = 23,
    SiteGatherSchedulePublisher = 24,
    SiteGatherScheduleManual = 25,
    SiteGatherScheduleDisable = 26,
    SiteGatherScheduleSeconds = 27,
    ContinueIf = 28,
    Comment = 29,
    SetClock = 30,
    Restart = 31,
    Shutdown = 32,
    ActionLockIndefinite = 33,
    ActionUnlock = 34,
    ActionLockUntil = 35,
    ActionRequiresRestart = 36,
    ActionMayRequireRestart = 37,
    ActionRequiresLogin = 38,
    ActionParameterQuery = 39,
    Setting = 40,
    SettingDelete = 41,
    AdministratorAdd = 42,
    AdministratorDelete = 43,
    AdministrativeRightsEnable = 44,
    AdministrativeRightsDisable = 45,
    Rundetached = 46,
    Waitdetached = 47,
    RelaySelect = 48,
    ArchiveNow = 49,
    Extract = 50,
    Utility = 51,
    DownloadAs = 52,
    DownloadNowAs = 53,
    If = 54,
    Elseif = 55,
    Else = 56,
    Endif = 57,
    Parameter = 58,
    CreatefileUntil = 59,
    Prefetch = 60,
    CustomSiteSubscribe = 61,
    CustomSiteUnsubscribe = 62,
    Runhidden = 63,
    Waithidden = 64,
    ActionUsesWow64Redirection = 65,
    Regset64 = 66,
    Regdelete64 = 67,
    Script64 = 68,
    ActionLaunchPreferenceLowPriority = 69,
    ActionLaunchPreferenceNormalPriority = 70,
    NotifyClient = 71,
    BeginPrefetchBlock = 72,
    AddNohashPrefetchItem = 73,
    AddPrefetchItem = 74,
    EndPrefetchBlock = 75,
    CollectPrefetchItems = 76,
    ExecutePrefetchPlugIn = 77,
    Exit = 78,
    FolderCreate = 79,
    FolderDelete = 80,
    Subscribe = 81,
};
} // namespace ActionCommandId

const uint32_t ActionCommandCount = 81;
// In matching order.
extern const ActionCommandRecord ActionCommandTable[ActionCommandCount];

// The keyword of a command id, or null for an id that no entry has.
const char* KeywordOfCommand(uint32_t id);
