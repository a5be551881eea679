#include "action/DownloadItemList.h"

#include "foundation/URLInfo.h"

#include <cstring>

namespace {

Stringy Trimmed(const char* begin, const char* end) {
    Stringy text(begin, static_cast<uint32_t>(end - begin));
    text.Trim();
    return text;
}

Stringy SizeOf(const Stringy& sizeText) {
    if (std::strcmp(sizeText.CStr(), "size:null") == 0)
        return Stringy();
    if (std::strncmp(sizeText.CStr(), "size:", 5) == 0)
        return Trimmed(sizeText.CStr() + 5, sizeText.CStr() + sizeText.Length());
    return sizeText;
}

} // namespace

DownloadItem::DownloadItem(const Stringy& url, const Stringy& sizeText, const Stringy& hashText, const Stringy& name,
                           bool marked)
    : name(name), size(SizeOf(sizeText)), url(url), marked(marked) {
    this->url.Trim();
    const char* text = hashText.CStr();
    const char* end = text + hashText.Length();
    int colon = hashText.FindLast(':');
    if (colon >= 0) {
        hashAlgorithm = Trimmed(text, text + colon);
        hashValue = Trimmed(text + colon + 1, end);
    } else {
        hashValue = Trimmed(text, end);
    }
    if (std::strcmp(hashValue.CStr(), "null") == 0)
        hashValue = Stringy();
}

bool DownloadItem::EffectiveName(Stringy& out) const {
    if (name.Length() > 0) {
        out = name;
        return true;
    }
    try {
        std::string last = LastURLPathComponent(URLInfo(url.AsConstData()));
        if (last.empty())
            return false;
        out = Stringy(last.data(), static_cast<uint32_t>(last.size()));
        return true;
    } catch (const URLHasNoLastComponent&) {
        return false;
    }
}

void DownloadItemList::Clear() {
    prePassDone = false;
    numberedCount = 0;
    items.Clear();
}

void DownloadItemList::Add(const Stringy& url, const Stringy& sizeText, const Stringy& hashText, const Stringy& name,
                           bool marked, bool stated) {
    DownloadItem& item = items.Append(url, sizeText, hashText, name, marked);
    item.stated = stated;
    item.numbered = true;
    item.ordinal = ++numberedCount;
}

void DownloadItemList::AddUnnumbered(const Stringy& url, const Stringy& sizeText, const Stringy& hashText,
                                     const Stringy& name, bool marked) {
    items.Append(url, sizeText, hashText, name, marked);
}

const DownloadItem* DownloadItemList::FindByOrdinal(uint32_t ordinal) const {
    for (size_t i = 0; i < items.Count(); ++i)
        if (items[i].numbered && items[i].ordinal == ordinal)
            return &items[i];
    return nullptr;
}

bool DownloadItemList::IsMarkedForPrefetch(uint32_t ordinal) const {
    const DownloadItem* item = FindByOrdinal(ordinal);
    return item && item->marked;
}
