#pragma once
// The downloads that the pre-pass collects from a script, in script order;
// the download commands find theirs at run time by ordinal.
#include "foundation/Stringy.h"
#include "foundation/TypedSegmentedArray.h"

#include <cstdint>

struct DownloadItem {
    // The texts as the script gave them: size "size:null" or "size:n" (or a
    // bare n), hash "algorithm:value" where the last ":" decides and the value
    // "null" means none.
    DownloadItem(const Stringy& url, const Stringy& sizeText, const Stringy& hashText, const Stringy& name,
                 bool marked);

    // The name the downloaded file is stored under: the name given in the
    // script, else the URL-decoded last segment of the URL's path. The
    // download commands name the file they look for with this same function.
    // False when neither gives a name.
    bool EffectiveName(Stringy& out) const;

    Stringy name;          // from the script, or empty
    Stringy size;          // decimal digits, or empty
    Stringy url;           // without surrounding blanks
    Stringy hashValue;     // empty for "null"
    Stringy hashAlgorithm; // for example "sha1"
    bool marked;           // active when every condition counts as true
    // The size and hash are what the script states for the file ("prefetch",
    // "add prefetch item", "add nohash prefetch item"), so the fetched file is
    // held to them; false when they were read from a following condition,
    // which decides for itself when the run reaches it.
    bool stated = false;
    bool utility = false;
    bool utilityCommandMark = false; // set by "utility"; read by nothing here
    bool numbered = false;
    uint32_t ordinal = 0; // 1, 2, ... for numbered items
};

class DownloadItemList {
public:
    void Clear();
    // A numbered item with the next ordinal.
    void Add(const Stringy& url, const Stringy& sizeText, const Stringy& hashText, const Stringy& name, bool marked,
             bool stated = false);
    void AddUnnumbered(const Stringy& url, const Stringy& sizeText, const Stringy& hashText, const Stringy& name,
                       bool marked);
    size_t Count() const { return items.Count(); }
    // No range check: index < Count.
    const DownloadItem& At(size_t index) const { return items[index]; }
    // The first numbered item with the ordinal, or null.
    const DownloadItem* FindByOrdinal(uint32_t ordinal) const;
    bool IsMarkedForPrefetch(uint32_t ordinal) const;
    void MarkUtility(size_t index) { items[index].utility = true; }
    void MarkUtilityCommand(size_t index) { items[index].utilityCommandMark = true; }

    bool IsPrePassDone() const { return prePassDone; }
    void SetPrePassDone() { prePassDone = true; }
    uint32_t NumberedCount() const { return numberedCount; }

private:
    bool prePassDone = false;
    uint32_t numberedCount = 0;
    TypedSegmentedArray<DownloadItem, 4> items;
};
