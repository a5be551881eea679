#include "eval/FipsModeSelection.h"

#include "enginehost/OpenSSLError.h"
#include "enginehost/OpenSSLStartup.h"
#include "eval/MastheadRequiresFips.h"
#include "foundation/FileItem.h"
#include "foundation/SubsectionStore.h"

#include <cstring>
#include <string>

namespace {

// True until the first start of the crypto library is attempted.
bool CryptoNotYetStarted = true;

const char* const fipsModeSetting = "_KVEClient_Cryptography_FipsMode";
const char* const optionalModeText = "Cryptographic module failed to enter optional FIPS mode:";
const char* const requiredModeText = "Cryptographic module failed to initialize required FIPS mode:";
const char* const plainText = "Cryptographic module failed to initialize:";

} // namespace

FipsSource FipsModeSource(const FileLocation& masthead) {
    bool mastheadFlag = false;
    FileItem item;
    if (item.RefreshAt(masthead) && item.IsFile())
        mastheadFlag = MastheadRequiresFips(masthead);
    return FipsModeFromSetting(mastheadFlag);
}

FipsSource FipsModeFromSetting(bool mastheadAsksForFips) {
    char value[32];
    bool found = false;
    if (ReadClientSetting(fipsModeSetting, value, sizeof value, &found) && found) {
        if (_stricmp(value, "required") == 0)
            return FipsSource::RequiredBySetting;
        if (_stricmp(value, "none") == 0)
            return FipsSource::DisabledBySetting;
    }
    return mastheadAsksForFips ? FipsSource::EnabledByMasthead : FipsSource::DisabledByDefault;
}

bool InitializeCryptography(const FileLocation& masthead) {
    const FipsSource source = FipsModeSource(masthead);
    const bool fips = source == FipsSource::RequiredBySetting || source == FipsSource::EnabledByMasthead;
    if (!CryptoNotYetStarted && IsFipsModeActive() == fips)
        return true;
    CryptoNotYetStarted = false;
    try {
        // Outside FIPS mode nothing can fail that the user must hear of
        // before the evaluation: the library starts when a question first
        // needs it.
        if (fips || !DeferOpenSSLStart())
            InitializeOpenSSL(fips);
        SetFipsRequest(fips, "");
        return true;
    } catch (const KVE_FIPS_mode_set_Failed& error) {
        if (source == FipsSource::EnabledByMasthead) {
            SetFipsRequest(true, (std::string(optionalModeText) + error.what()).c_str());
            return true;
        }
        SetFipsRequest(fips, (std::string(fips ? requiredModeText : plainText) + error.what()).c_str());
        return false;
    }
}
