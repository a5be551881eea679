#pragma once
// The choice, at program start, of whether the crypto library runs in FIPS
// mode: from the client setting "_KVEClient_Cryptography_FipsMode" and, when
// that does not decide, from the site masthead beside the program. The
// outcome is recorded with SetFipsRequest for the engine's FIPS inspectors.
#include "foundation/FileLocation.h"

// The reason for the decision. FIPS mode is requested for RequiredBySetting
// and EnabledByMasthead; only for EnabledByMasthead is a refusal of FIPS mode
// tolerated.
enum class FipsSource {
    RequiredBySetting = 0,
    DisabledBySetting = 1,
    EnabledByMasthead = 2,
    DisabledByDefault = 3,
};

// The masthead's flag is read whenever the masthead is a file (not a folder),
// before the setting is looked at; its read failures pass to the caller.
FipsSource FipsModeSource(const FileLocation& masthead);
// The setting counts when it exists with at most 30 characters: "required"
// or "none" in any case decide; otherwise the masthead's flag does.
FipsSource FipsModeFromSetting(bool mastheadAsksForFips);

// Starts the crypto library in the selected mode (once; a later call that
// asks for the mode the library is already in does nothing) and records the
// request. False when the library failed to start as required: a refused
// FIPS switch, except for a masthead's optional request. Other failures of
// the start pass to the caller.
bool InitializeCryptography(const FileLocation& masthead);
