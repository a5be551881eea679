#pragma once
// SiteRecord: one node of the host's ordered list of subscribed sites. The
// engine reads the fields in place, so their order and widths are fixed.
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"
#include "foundation/Stringy.h"
#include "foundation/Time.h"

#include <cstdint>

// What a site data file says the site is. Two kinds are equal when the three
// flags, the number, the operator name and the custom site name are equal.
struct SiteKind {
    bool actionSite = false;
    bool operatorSite = false;
    bool customSite = false;
    uint32_t operatorNumber = 0;
    Stringy operatorName;
    Stringy reserved; // always empty
    Stringy customSiteName;
};

struct SiteRecord {
    SiteRecord* next = nullptr;
    FileLocation siteFolder;
    Stringy siteName; // the folder's name
    OwnedData url;    // null bytes for an empty URL
    SiteKind kind;
    uint32_t order = 0;
    Time firstTime;
    Time secondTime;
    int32_t valueA = 0;
    int32_t valueD = 0;
    int32_t versionNumbers[128] = {};
    int32_t valueC = 0;
    int32_t valueB = 0;
    Stringy decodedUrl; // the URL decoded once when the record is built
};
