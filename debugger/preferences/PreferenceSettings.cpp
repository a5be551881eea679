#include "debugger/preferences/PreferenceSettings.h"

#include "framework/CWinApp.h"

#include <climits>

namespace {

const char* const StartupValue = "Startup";
const char* const PercentEncodeValue = "PercentEncodeResults";
const char* const InsertNewlinesValue = "InsertNewlines";
const char* const EnableScriptsValue = "EnableScripts";
const char* const ScriptTimeoutValue = "ScriptTimeout";

class ApplicationProfile : public PreferenceProfile {
public:
    int ReadInt(const char* name, int defaultValue) override {
        CWinApp* application = AfxGetApp();
        if (!application)
            return defaultValue;
        return static_cast<int>(application->GetProfileInt("", name, defaultValue));
    }
    bool WriteInt(const char* name, int value) override {
        CWinApp* application = AfxGetApp();
        return application && application->WriteProfileInt("", name, value);
    }
};

} // namespace

PreferenceProfile& ApplicationPreferenceProfile() {
    static ApplicationProfile profile;
    return profile;
}

void PreferenceSettings::Reset() {
    startup = static_cast<int>(StartupMode::OneTabOfEachType);
    percentEncode = true;
    insertNewlines = true;
    enableScripts = false;
    scriptTimeout = DefaultScriptTimeout;
    colorsChanged = true;
    colorScheme.SetDefaults();
}

void PreferenceSettings::Load(PreferenceProfile& profile) {
    enableScripts = profile.ReadInt(EnableScriptsValue, enableScripts) != 0;
    int timeout = profile.ReadInt(ScriptTimeoutValue, scriptTimeout);
    if (timeout > 0)
        scriptTimeout = timeout;
    percentEncode = profile.ReadInt(PercentEncodeValue, percentEncode) != 0;
    insertNewlines = profile.ReadInt(InsertNewlinesValue, insertNewlines) != 0;
    startup = profile.ReadInt(StartupValue, startup);
}

bool PreferenceSettings::Save(PreferenceProfile& profile) const {
    bool written = profile.WriteInt(StartupValue, startup);
    written = profile.WriteInt(PercentEncodeValue, percentEncode) && written;
    written = profile.WriteInt(InsertNewlinesValue, insertNewlines) && written;
    written = profile.WriteInt(EnableScriptsValue, enableScripts) && written;
    written = profile.WriteInt(ScriptTimeoutValue, scriptTimeout) && written;
    return written;
}

bool PreferenceSettings::SetScriptTimeoutFromText(const char* text) {
    while (*text == ' ' || *text == '\t')
        ++text;
    long long value = 0;
    const char* digit = text;
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        value = value * 10 + (*digit - '0');
        if (value > INT_MAX)
            return false;
    }
    if (value <= 0)
        return false;
    scriptTimeout = static_cast<int>(value);
    return true;
}
