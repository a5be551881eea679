#pragma once
// The preferences record that the main window owns and the preferences
// dialog edits (on a copy), with its values in the program's profile.
#include "editors/TextStyle.h"

// What the debugger does at start-up when no document was opened.
enum class StartupMode : int {
    RestoreAllTabs = 0,
    NewTabOfRecentType = 1,
    OneTabOfEachType = 2,
    WelcomeScreen = 3,
    Nothing = 4,
};

// The profile values of the record, directly under the program's key.
class PreferenceProfile {
public:
    virtual ~PreferenceProfile() {}
    // The stored number, or defaultValue when the value is missing.
    virtual int ReadInt(const char* name, int defaultValue) = 0;
    // False when the value could not be written.
    virtual bool WriteInt(const char* name, int value) = 0;
};

// The profile of the running application (CWinApp's profile, section "").
PreferenceProfile& ApplicationPreferenceProfile();

class PreferenceSettings {
public:
    static constexpr int DefaultScriptTimeout = 15;

    PreferenceSettings() { Reset(); }

    // Every field to its default, the colour scheme to its defaults, and the
    // scheme marked changed.
    void Reset();

    // Reads "EnableScripts", "ScriptTimeout", "PercentEncodeResults",
    // "InsertNewlines" and "Startup"; a missing value keeps the record's. A
    // bool is true for any number but 0. A stored time-out that is not
    // positive keeps the record's, since it would end every script at once.
    // The colour scheme is not read here.
    void Load(PreferenceProfile& profile);
    // Writes the five values that Load reads, both script preferences
    // included, so that a changed time-out alone is kept too. False when any
    // could not be written. The colour scheme is not written here.
    bool Save(PreferenceProfile& profile) const;

    // The time-out as the dialog's text gives it: the leading decimal digits
    // of text when they make a positive number that fits an int, else the
    // current time-out; false when the text was not taken.
    bool SetScriptTimeoutFromText(const char* text);

    int startup;
    bool percentEncode;
    bool insertNewlines;
    bool enableScripts;
    // Seconds, always positive.
    int scriptTimeout;
    // The scheme in use, not changed: what the record holds before the
    // preferences dialog runs.
    void SetCurrentColorScheme(const TextStyleArray& scheme) {
        colorScheme = scheme;
        colorsChanged = false;
    }

    // Set by Reset (Restore Defaults) and by the colour dialog's OK; cleared
    // by SetCurrentColorScheme.
    bool colorsChanged;
    TextStyleArray colorScheme;
};
