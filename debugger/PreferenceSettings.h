#pragma once
// The preferences record that the main window owns and the preferences
// dialog edits on a copy.
#include "editors/TextStyle.h"

struct PreferenceSettings {
    // What happens at start-up.
    enum Startup {
        RestoreAllTabs = 0,
        OpenTabOfRecentKind = 1,
        OpenOneTabOfEachKind = 2,
        ShowWelcome = 3,
        DoNothing = 4,
    };

    // Every field to its default; the colours count as changed.
    void Reset() {
        startup = OpenOneTabOfEachKind;
        percentEncodeResults = true;
        insertNewlines = true;
        enableScripts = false;
        scriptTimeout = 15;
        colorsChanged = true;
        colorScheme.SetDefaults();
    }

    int startup = OpenOneTabOfEachKind;
    bool percentEncodeResults = true;
    bool insertNewlines = true;
    bool enableScripts = false;
    int scriptTimeout = 15;
    bool colorsChanged = true;
    TextStyleArray colorScheme;
};
