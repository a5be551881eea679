#pragma once
// The client's subscribed sites: reading a site's data file, and the
// process-wide ordered list of their records (engine/abi/SiteRecord.h) that
// the engine walks.
//
// The list takes no lock: it is rebuilt on the thread that fills a context's
// call-backs and read by the engine on evaluating threads.
// SiteRecord, SiteKind and LookupCustomSiteResultBufTooSmall belong to the
// engine boundary.
#include "engine/abi/InspectorContext.h"
#include "engine/abi/SiteRecord.h"
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"
#include "foundation/FileLocation.h"
#include "foundation/FormatError.h"
#include "foundation/Stringy.h"
#include "foundation/Time.h"

#include <cstdint>

class SubsectionStore;

// ">Master Action Site", ">Operator Action Site:<digits>:<name>" and
// ">Custom Site:<name>"; any other text (">Sarnic Remote Site" among them)
// and an abandoned operator parse give a kind with every field cleared.
SiteKind ParseSiteKind(ConstData text);
// The three flags, the number, the operator name and the custom name.
bool operator==(const SiteKind& a, const SiteKind& b);
static_assert(sizeof(SiteRecord::versionNumbers) / sizeof(int32_t) == 128, "version numbers of a site");

constexpr unsigned siteVersionNumberCount = 128;

// The fields of a site data file that a record keeps.
struct SiteData {
    OwnedData url;
    SiteKind kind;
    uint32_t order = 0;
    Time firstTime;
    Time secondTime;
    int32_t valueA = 0;
    int32_t valueD = 0;
    // Zero for files older than version 1.1.0.
    int32_t versionNumbers[siteVersionNumberCount] = {};
    int32_t valueC = 0;
    int32_t valueB = 0;
};

// Reads the data file of the site folder of that name inside the data folder.
// False for any failure: a missing or short file, a FormatError, a wrong
// header or a version not in the known list.
bool ReadSiteDataFile(const char* siteName, SiteData& out);
// The same from any file.
bool ReadSiteDataFileAt(const FileLocation& file, SiteData& out);

// Empties the list and reads every site folder of the data folder (folders
// only, skipped names left out). Of two folders with one URL the one with the
// later second time stays; with equal times the one read first. True when
// every site folder was read. The directory walk's exceptions pass on.
bool BuildSiteList();

SiteRecord* GetFirstSiteRecord();
// Nothing sets it: always null.
SiteRecord* GetSecondarySiteRecord();
// Raised by one on every insertion and removal.
uint32_t GetSiteListGeneration();

// Links a record in, ascending by (order as unsigned, name); after every
// record that is not greater. The list owns it from then on.
void InsertSiteRecord(SiteRecord* record);
// Unlinks and frees the record; a record not in the list is left alone.
void RemoveSiteRecord(SiteRecord* record);
// Removes and frees every record.
void ClearSiteList();
// The first record of that name, compared without case; null when none.
SiteRecord* FindSiteRecordByName(const Stringy& name);
// The first record whose URL and url are both non-empty and URLsEqual.
SiteRecord* FindSiteRecordByUrl(ConstData url);
// Keeps a record of that name whose URL and kind are equal to the data's and
// returns it; otherwise replaces it (or adds one) with a new record.
SiteRecord* AddSiteRecord(const FileLocation& folder, const Stringy& name, const SiteData& data);

// Site call-back 4: the custom site setting of that name copied with its NUL
// into out (an empty text when there is none). LookupCustomSiteResultBufTooSmall
// when the value's length is not below outSize.
void LookupCustomSite(const ConstData* name, char* out, uint32_t outSize);
// The same over any store of the custom sites.
void LookupCustomSite(SubsectionStore& customSites, ConstData name, char* out, uint32_t outSize);
