#pragma once
// The settings that a site masthead's header fields carry.
#include "foundation/ConstData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A text of at most Capacity bytes; text beyond it is dropped.
template <size_t Capacity> struct MastheadText {
    static constexpr size_t capacity = Capacity;
    char bytes[Capacity];
    size_t size = 0;

    ConstData Text() const { return ConstData(bytes, size); }
    bool IsEmpty() const { return size == 0; }
    void Clear() { size = 0; }
};

// Values of mastheadVersionComparison.
namespace MastheadVersionComparison {
constexpr int None = 0;
constexpr int Older = 1;
constexpr int Equal = 2;
constexpr int Newer = 3;
} // namespace MastheadVersionComparison

// One day, the update frequency of a masthead that names none.
constexpr int64_t mastheadDefaultUpdateFrequency = 86400LL * 1000000LL;

// The header fields of the innermost message of a masthead. The reference
// version is the caller's; Reset leaves it and sets every other field to its
// reset state.
struct MastheadHeaderRecord {
    int referenceVersion = 0;
    MastheadText<256> organizationCommonName;
    MastheadText<256> organization;
    MastheadText<256> from;
    MastheadText<256> subject;
    MastheadText<256> webPage;
    MastheadText<256> siteBBS;
    MastheadText<256> siteLocation;
    MastheadText<256> siteGatherURL;
    MastheadText<256> siteName;
    // Microseconds.
    int64_t updateFrequency = mastheadDefaultUpdateFrequency;
    MastheadText<256> siteLocationAbsoluteDirectory;
    MastheadText<256> date;
    MastheadText<512> siteAssertion;
    MastheadText<512> siteCodicil;
    MastheadText<256> siteReportURL;
    MastheadText<256> mirrorGatherURL;
    MastheadText<256> mirrorDownloadURL;
    MastheadText<256> siteRegistrationURL;
    std::string relevance;
    MastheadText<32> actionLockController;
    MastheadText<32> actionLockInitial;
    MastheadText<256> actionLockOmitSite;
    // The values of "x-kve-action-lock-omit-site" before the last one, in
    // order of appearance.
    std::vector<std::string> earlierActionLockOmitSites;
    uint32_t serialNumber = 0;
    int mastheadVersionComparison = MastheadVersionComparison::None;
    uint32_t uniqueSiteId = 0;
    uint32_t requireFipsCryptography = 0;

    void Reset();
};
