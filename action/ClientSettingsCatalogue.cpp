#include "action/ClientSettingsCatalogue.h"

#include "enginehost/DebuggerServices.h"
#include "foundation/Windows.h"

#include <cstring>
#include <memory>

PathSettingRecord::PathSettingRecord(int32_t id, const char* name, const FileLocation& value,
                                     const FileLocation& defaultValue, bool flag, bool present)
    : id(id), name(name), value(value), defaultValue(defaultValue), flag(flag), present(present) {}

namespace {
// Bounds and defaults of the records that no operation uses are 0, no upper
// bound and 0.
const std::vector<std::string> allowedValueLists[] = {
    {"required", "optional", "none"},
    {"UI", "NonTrivial", "All", "None"},
    {"NoTray", "ActionsTray", "OffersTray", "AlwaysTray"},
    {"NoBalloon", "HalfBalloon", "AlwaysBalloon"},
    {"All", "Local", "None"},
    {"Ipv4ThenIpv6", "Ipv6ThenIpv4", "OnlyIpv4"},
};

NumericSettingRecord numericSettings[] = {
    {0, "_KVEClient_ActionManager_HistoryKeepDays", 0, 0, -1, 365, false},
    {1, "_KVEClient_ActionManager_HistoryDisplayDaysUser", 0, 0, -1, 0, false},
    {2, "_KVEClient_ActionManager_HistoryDisplayDaysTech", 0, 0, -1, 0, false},
    {3, "_KVEClient_Resource_TrackingCount", 0, 1, 5000, 100, false},
    {4, "_KVEClient_Resource_TrackingCycleSeconds", 0, 0, -1, 0, false},
    {5, "_KVEClient_EMsg_Detail", 0, 0, -1, 0, false},
    {6, "_KVEClient_EMsg_MaxSize", 0, 0, 1073741824, 536870912, false},
    {7, "_KVEClient_EMsg_NTEventLog", 0, 0, -1, 0, false},
    {8, "_KVEClient_Resource_WorkIdle", 0, 0, -1, 0, false},
    {9, "_KVEClient_Resource_SleepIdle", 0, 1, 3600000, 480, false},
    {10, "_KVEClient_Resource_WorkLowest", 0, 0, -1, 0, false},
    {11, "_KVEClient_Resource_SleepLowest", 0, 0, -1, 0, false},
    {12, "_KVEClient_Resource_WorkNormal", 0, 0, -1, 0, false},
    {13, "_KVEClient_Resource_SlowTrickleSleep", 0, 0, -1, 0, false},
    {14, "_KVEClient_Resource_SleepNormal", 0, 0, -1, 0, false},
    {15, "_KVEClient_Resource_InterruptSeconds", 0, 0, -1, 0, false},
    {16, "_KVEClient_Resource_ActionPercent", 0, 0, -1, 0, false},
    {17, "_KVEClient_Resource_FlushWorkingSetSeconds", 0, 0, -1, 0, false},
    {18, "_KVEClient_Comm_ProxyPort", 0, 0, 65535, 0, false},
    {19, "_KVEClient_Comm_WakeOnLanForwardingPacketsPerSecond", 0, 0, -1, 0, false},
    {20, "_KVEClient_Comm_CommandPollIntervalSeconds", 0, 60, 31536000, 900, false},
    {21, "_KVEClient_RelaySelect_IntervalSeconds", 0, 600, 31536000, 21600, false},
    {22, "_KVEClient_RelaySelect_MinRetryIntervalSeconds", 0, 0, -1, 0, false},
    {23, "_KVEClient_RelaySelect_MaxRetryIntervalSeconds", 0, 0, -1, 0, false},
    {24, "_KVEClient_RelaySelect_MaximumTTLToPing", 0, 0, -1, 0, false},
    {25, "_KVEClient_RelaySelect_ManualMaximumTTLToPing", 0, 0, 255, 255, false},
    {26, "_KVEClient_RelaySelect_PingDelayMicroSeconds", 0, 0, -1, 0, false},
    {27, "_KVEClient_Register_AttemptMaxDelaySeconds", 0, 0, -1, 0, false},
    {28, "_KVEClient_Register_AttemptMinDelaySeconds", 0, 0, -1, 0, false},
    {29, "_KVEClient_Register_AttemptCount", 0, 0, -1, 0, false},
    {30, "_KVEClient_Register_AutomaticRoutesToTryBeforeFailover", 0, 0, -1, 0, false},
    {31, "_KVEClient_Report_MinimumInterval", 0, 0, -1, 0, false},
    {32, "_KVEClient_Report_MinimumAnalysisInterval", 0, 0, -1, 0, false},
    {33, "_KVEClient_Download_RetryMinutes", 0, 0, -1, 0, false},
    {34, "_KVEClient_Download_RetryLimit", 0, 0, -1, 0, false},
    {35, "_KVEClient_Download_ChannelThreshold", 0, 0, -1, 0, false},
    {36, "_KVEClient_Download_DynamicThrottleMaxBytesPerSecond", 0, 0, -1, -1, false},
    {37, "_KVEClient_Download_DynamicThrottleMinBytesPerSecond", 0, 0, -1, 0, false},
    {38, "_KVEClient_Download_DynamicThrottlePercentage", 0, 0, -1, 0, false},
    {39, "_KVEClient_Download_LimitBytesPerSecond", 0, 0, -1, 0, false},
    {40, "_KVEClient_Download_InactivityTimeout", 0, 0, -1, 0, false},
    {41, "_KVEClient_RelaySelect_ResistFailureIntervalSeconds", 0, 0, -1, 0, false},
    {42, "_KVEClient_Download_UtilitiesCacheLimitMB", 0, 0, -1, 0, false},
    {43, "_KVEClient_Download_DownloadsCacheLimitMB", 0, 0, -1, 0, false},
    {44, "_KVEClient_Download_MinimumDiskFreeMB", 0, 0, -1, 0, false},
    {45, "_KVEClient_Download_NormalStageDiskLimitMB", 0, 0, -1, 0, false},
    {46, "_KVEClient_Download_PreCacheStageDiskLimitMB", 0, 0, -1, 0, false},
    {47, "_KVEClient_Register_IntervalSeconds", 0, 600, 82800, 21600, false},
    {48, "_KVEClient_Comm_TunnelRedirectionPort", 0, 0, -1, 0, false},
    {49, "_KVEClient_Comm_TunnelRedirectionDestinationPort", 0, 0, -1, 0, false},
    {50, "_KVEClient_Log_Days", 0, 0, -1, 0, false},
    {51, "_KVEClient_Log_MaxSize", 0, 0, -1, 0, false},
    {52, "_KVEClient_Resource_QuietSeconds", 0, 0, -1, 0, false},
    {53, "_KVEClient_ActionManager_ForceShutdownAbandonMinutes", 0, 0, -1, 0, false},
    {54, "_KVEClient_Inspector_RSoP_WMI_Refresh_Seconds", 0, 0, -1, 0, false},
    {55, "_KVEClient_Comm_ProxyAutoDetectTryDirect", 0, 0, 2, 1, false},
    {56, "_KVEClient_Comm_ProxyManualTryDirect", 0, 0, -1, 0, false},
    {57, "_KVEClient_ClientAPI_PollingIntervalMilliseconds", 0, 200, 3600000, 200, false},
    {58, "_KVEClient_Inspector_ActiveDirectory_Refresh_Seconds", 0, 1200, -1, 43200, false},
    {59, "_KVEClient_Inspector_ActiveDirectory_CacheValidity_Seconds", 0, 0, -1, 0, false},
    {60, "_KVEClient_PowerHistory_IdleThresholdSeconds", 0, 0, -1, 0, false},
    {61, "_KVEClient_PowerHistory_TrackingWindowDays", 0, 0, -1, 0, false},
    {62, "_KVEClient_PowerHistory_MonitorPollPeriodSeconds", 0, 0, -1, 0, false},
    {63, "_KVEClient_PowerHistory_ForcedCleanupPeriodMinutes", 0, 0, -1, 0, false},
    {64, "_KVEClient_PowerHistory_MaximumNumberOfEvents", 0, 0, -1, 0, false},
    {65, "_KVEGather_Log_FileSizeLimit", 0, 0, -1, 10485760, false},
    {66, "_KVEGather_Log_GatherFailedAsError", 0, 0, -1, 0, false},
    {67, "_KVEGather_Log_VerboseFlag", 0, 0, -1, 0, false},
    {68, "_KVEGather_Indexer_WaitTime", 0, 0, -1, 0, false},
    {69, "_KVEGather_Download_CacheLimitMB", 0, 0, -1, 0, false},
    {70, "_KVEGather_Download_DiffCacheLimitMB", 0, 0, -1, 0, false},
    {71, "_KVEGather_Download_RetryMinutes", 0, 0, -1, 0, false},
    {72, "_KVEGather_Download_MaxRetryMinutes", 0, 0, -1, 0, false},
    {73, "_KVEGather_Download_RetryLimit", 0, 0, -1, 0, false},
    {74, "_KVEGather_Download_ChannelThreshold", 0, 0, -1, 0, false},
    {75, "_KVEGather_Download_LimitBytesPerSecond", 0, 0, -1, 0, false},
    {76, "_KVEGather_Download_DynamicThrottleEnabled", 0, 0, -1, 0, false},
    {77, "_KVEGather_Download_DynamicThrottleMaxBytesPerSecond", 0, 0, -1, 0, false},
    {78, "_KVEGather_Download_DynamicThrottleMinBytesPerSecond", 0, 0, -1, 0, false},
    {79, "_KVEGather_Download_DynamicThrottlePercentage", 0, 0, -1, 0, false},
    {80, "_KVEGather_Download_InactivityTimeout", 0, 0, -1, 0, false},
    {81, "_KVEGather_Download_NumVersionsToServe", 0, 0, -1, 0, false},
    {82, "_KVEGather_Download_MaxDownloadJobs", 0, 0, -1, -1, false},
};

BooleanSettingRecord booleanSettings[] = {
    {0, "_KVEClient_Comm_ConnectedToKVENetwork", false, true, false},
    {1, "_KVEClient_Comm_EnableConnectionTriggers", false, false, false},
    {2, "_KVEClient_ActionManager_HasMainDialog", false, true, false},
    {3, "_KVEClient_Resource_EnableMiniDump", false, true, false},
    {4, "_KVEClient_Comm_ListenEnable", false, true, false},
    {5, "_KVEClient_Comm_WakeOnLanForwardingEnable", false, false, false},
    {6, "_KVEClient_Comm_WakeOnLanForwardingDebugLogging", false, false, false},
    {7, "_KVEClient_Comm_CommandPollEnable", false, false, false},
    {8, "_KVEClient_Report_FullReportEnable", false, true, false},
    {9, "_KVEClient_Relay_EnableAutomaticSelection", false, false, false},
    {10, "_KVEClient_Relay_PingMinimalRepetitionCounts", false, true, false},
    {11, "_KVEClient_Download_DirectOnFail", false, false, false},
    {12, "_KVEClient_Download_Direct", false, false, false},
    {13, "_KVEClient_Download_MirrorBypass", false, false, false},
    {14, "_KVEClient_Download_DynamicThrottleEnabled", false, false, false},
    {15, "_KVEClient_Download_PreCacheStageEnabled", false, true, false},
    {16, "_KVEClient_RegistrationManager_RegisterWith51Relays", false, false, false},
    {17, "_KVEClient_ActionManager_LocaleEnable", false, true, false},
    {18, "_KVEClient_Comm_SkipInternetActiveTest", false, true, false},
    {19, "_KVEClient_Resource_EnableSideLineOptimization", false, true, false},
    {20, "_KVEClient_Resource_QuietEnable", false, false, false},
    {21, "_KVEClient_Comm_UseUrlMoniker", false, false, false},
    {22, "_KVEClient_ActionManager_RPMConflictExists", false, true, false},
    {23, "__RelaySelect_Automatic", false, false, false},
    {24, "_KVEClient_ActionManager_UIAllowSnooze", false, true, false},
    {25, "_KVEClient_ActionManager_UIAlwaysTopmost", false, false, false},
    {26, "_KVEClient_ActionManager_DisplaySingleActionSummary", false, true, false},
    {27, "_KVEClient_EMsg_EvalLog", false, false, false},
    {28, "_KVEClient_Comm_ProxyAutoDetect", false, false, false},
    {29, "_KVEClient_PowerHistory_EnablePowerHistory", false, false, false},
    {30, "_KVEClient_RelaySelect_DisableIPChangeTrigger", false, false, false},
    {31, "_KVEGather_Comm_UseUrlMoniker", false, true, false},
    {32, "_KVEGather_Comm_UseDownloadService", false, false, false},
    {33, "_KVEGather_Download_HasSha1Index", false, false, false},
    {34, "_KVEGather_Download_HasUrlIndex", false, false, false},
    {35, "_KVEGather_Download_CheckParentFlag", false, true, false},
    {36, "_KVEGather_Download_CheckInternetFlag", false, true, false},
};

StringSettingRecord stringSettings[] = {
    {0, "_KVEClient_ActionManager_UIArg", std::string(), nullptr, "", false, false},
    {1, "_KVEClient_Comm_ProxyUser", std::string(), nullptr, "", false, false},
    {2, "_KVEClient_Comm_ProxyPass", std::string(), nullptr, "", false, false},
    {3, "_KVEClient_Comm_ProxyServer", std::string(), nullptr, "", false, false},
    {4, "_KVEClient_Comm_WakeOnLanSubnetCidrOverride", std::string(), nullptr, "", false, false},
    {5, "_KVEClient_Comm_WakeOnLanForwardingSubnetPassword", std::string(), nullptr, "", false, false},
    {6, "__PathToDownloadRelayUrl", std::string(), nullptr, "kvmirror/downloads", false, false},
    {7, "__PathToReportRelayCGI", std::string(), nullptr, "cgi-bin/kventerprise/PostResults.exe", false, false},
    {8, "__PathToRegistrationRelayCGI", std::string(), nullptr, "cgi-bin/kventerprise/clientregister.exe", false,
     false},
    {9, "__PathToGatherRelayCGI", std::string(), nullptr, "cgi-bin/kventerprise/KVEGatherMirror.exe", false, false},
    {10, "_KVEClient_Download_ThrottleGroup", std::string(), nullptr, "", false, false},
    {11, "_KVEClient_ActionManager_Locale", std::string(), nullptr, "", false, false},
    {12, "_KVEClient_Resource_QuietStartTime", std::string(), nullptr, "", false, false},
    {13, "__RelayServer1", std::string(), nullptr, "", false, false},
    {14, "__RelayServer2", std::string(), nullptr, "", false, false},
    {15, "_KVEClient_RelaySelect_TertiaryRelayList", std::string(), nullptr, "", false, false},
    {16, "_KVEClient_RelaySelect_FailoverRelay", std::string(), nullptr, "", false, false},
    {17, "_KVEClient_Report_Encryption", std::string(), &allowedValueLists[0], "none", false, false},
    {18, "_KVEClient_Cryptography_FipsMode", std::string(), &allowedValueLists[0], "optional", false, false},
    {19, "__LockState", std::string(), nullptr, "", false, false},
    {20, "_KVEClient_ActionManager_HistoryModeUser", std::string(), &allowedValueLists[1], "UI", false, false},
    {21, "_KVEClient_ActionManager_HistoryModeTech", std::string(), &allowedValueLists[1], "All", false, false},
    {22, "_KVEClient_ActionManager_TrayMode", std::string(), &allowedValueLists[2], "OffersTray", false, false},
    {23, "_KVEClient_ActionManager_BalloonMode", std::string(), &allowedValueLists[3], "HalfBalloon", false, false},
    {24, "_KVEClient_ActionManager_UIEnableMode", std::string(), &allowedValueLists[4], "All", false, false},
    {25, "_KVEClient_Register_Affiliation_SeekList", std::string(), nullptr, "", false, false},
    {26, "_KVEClient_LastShutdown_Reason", std::string(), nullptr, "", false, false},
    {27, "_KVEClient_EngineFailure_Time", std::string(), nullptr, "", false, false},
    {28, "_KVEClient_EngineFailure_Content", std::string(), nullptr, "", false, false},
    {29, "_KVEClient_Inspector_Blacklist", std::string(), nullptr, "", false, false},
    {30, "_KVEClient_Comm_IPCommunicationsMode", std::string(), &allowedValueLists[5], "", false, false},
    {31, "_KVEClient_ActionManager_InitialUITab", std::string(), nullptr, "", false, false},
    {32, "_KVEGather_Comm_ParentRelayURL", std::string(), nullptr, "", false, false},
    {33, "_KVEGather_Download_ThrottleGroup", std::string(), nullptr, "", false, false},
};

PathSettingRecord pathSettings[] = {
    PathSettingRecord(0, "_KVEClient_Resource_TrackingFile", FileLocation(), FileLocation(), false, false),
    PathSettingRecord(1, "_KVEClient_EMsg_File", FileLocation(), FileLocation(), false, false),
    PathSettingRecord(2, "_KVEClient_Comm_TunnelCertificate", FileLocation(), FileLocation(), false, false),
    PathSettingRecord(3, "_KVEGather_Download_Sha1IndexPath", FileLocation(), FileLocation(), false, false),
    PathSettingRecord(4, "_KVEGather_Indexer_TriggerPath", FileLocation(), FileLocation(), false, false),
    PathSettingRecord(5, "_KVEGather_Download_UrlIndexPath", FileLocation(), FileLocation(), false, false),
};
template <typename Record, size_t count> constexpr size_t CountOf(Record (&)[count]) {
    return count;
}

ClientSettingTables processTables = {
    numericSettings, CountOf(numericSettings), booleanSettings, CountOf(booleanSettings),
    stringSettings,  CountOf(stringSettings),  pathSettings,    CountOf(pathSettings)};

template <typename Record> void CheckIds(const Record* records, size_t count) {
    for (size_t index = 0; index < count; ++index)
        if (records[index].id != static_cast<int32_t>(index))
            throw SettingTableError();
}

template <typename Record> bool Forget(Record* records, size_t count, const char* name) {
    for (size_t index = 0; index < count; ++index)
        if (_stricmp(records[index].name, name) == 0) {
            records[index].present = false;
            return true;
        }
    return false;
}
} // namespace

ClientSettingTables& ProcessClientSettingTables() {
    return processTables;
}

const std::vector<std::string>& AllowedSettingValues(int list) {
    return allowedValueLists[list - 1];
}

ClientSettingsCatalogue::ClientSettingsCatalogue(ClientSettingTables& tables, RegistryHandle root, const char* keyPath)
    : tables(tables), watch(CreateRegistryKey(root, keyPath, 0, KEY_ALL_ACCESS).key, true,
                            REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET) {
    changeWatchEnabled = false;
    CheckTables();
    changeWatchEnabled = true;
    try {
        OSVERSIONINFOA version = GetOsVersionInfo();
        if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && version.dwMinorVersion == 0)
            changeWatchEnabled = false;
    } catch (const std::exception&) {
    }
}

ClientSettingsCatalogue& ClientSettingsCatalogue::Instance() {
    static std::unique_ptr<ClientSettingsCatalogue> instance;
    if (!instance)
        instance.reset(new ClientSettingsCatalogue(ProcessClientSettingTables(), HKEY_LOCAL_MACHINE,
                                                   "SOFTWARE\\Korvane\\Ostrival\\Settings"));
    return *instance;
}

void ClientSettingsCatalogue::ForgetSetting(const char* name) {
    if (Forget(tables.numeric, tables.numericCount, name) || Forget(tables.booleans, tables.booleanCount, name) ||
        Forget(tables.strings, tables.stringCount, name))
        return;
    Forget(tables.paths, tables.pathCount, name);
}

void ClientSettingsCatalogue::CheckTables() const {
    CheckIds(tables.numeric, tables.numericCount);
    CheckIds(tables.booleans, tables.booleanCount);
    CheckIds(tables.strings, tables.stringCount);
    CheckIds(tables.paths, tables.pathCount);
}

void ForgetClientSetting(const char* name) {
    ClientSettingsCatalogue::Instance().ForgetSetting(name);
}
