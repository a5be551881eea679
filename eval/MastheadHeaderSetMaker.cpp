#include "eval/MastheadHeaderSetMaker.h"

#include "foundation/CaseFilters.h"
#include "foundation/WordTable.h"

namespace {

enum MastheadField {
    Ignored,
    Date,
    From,
    Organization,
    Subject,
    ActionLockController,
    ActionLockInitial,
    ActionLockOmitSite,
    MirrorDownloadURL,
    MirrorGatherURL,
    RequireFipsCryptography,
    OrganizationCommonName,
    RelevantWhen,
    SiteAssertion,
    SiteBBS,
    SiteCodicil,
    SiteGatherURL,
    SiteLocation,
    MastheadVersion,
    SiteName,
    SiteRegistrationURL,
    SiteReportURL,
    SerialNumber,
    UniqueSiteId,
    UpdateFrequency,
    SiteLocationAbsoluteDirectory,
    WebPage,
};

// Sorted by name, byte-wise.
const SortedWordEntry mastheadFields[] = {
    {"date", Date},
    {"from", From},
    {"organization", Organization},
    {"subject", Subject},
    {"x-kve-action-lock-controller", ActionLockController},
    {"x-kve-action-lock-initial", ActionLockInitial},
    {"x-kve-action-lock-omit-site", ActionLockOmitSite},
    {"x-kve-mirror-download-url", MirrorDownloadURL},
    {"x-kve-mirror-gather-url", MirrorGatherURL},
    {"x-kve-require-fips-cryptography", RequireFipsCryptography},
    {"x-organization-common-name", OrganizationCommonName},
    {"x-relevant-when", RelevantWhen},
    {"x-sarnic-site-assertion", SiteAssertion},
    {"x-sarnic-site-bbs", SiteBBS},
    {"x-sarnic-site-codicil", SiteCodicil},
    {"x-sarnic-site-gather-url", SiteGatherURL},
    {"x-sarnic-site-location", SiteLocation},
    {"x-sarnic-site-masthead-version", MastheadVersion},
    {"x-sarnic-site-name", SiteName},
    {"x-sarnic-site-registration-url", SiteRegistrationURL},
    {"x-sarnic-site-report-url", SiteReportURL},
    {"x-sarnic-site-serial-number", SerialNumber},
    {"x-sarnic-site-unique-site-id", UniqueSiteId},
    {"x-sarnic-site-update-frequency", UpdateFrequency},
    {"x-site-location-absolute-directory", SiteLocationAbsoluteDirectory},
    {"x-web-page", WebPage},
    {nullptr, Ignored},
};

// Seconds per period word, sorted by word, byte-wise.
const SortedWordEntry periodWords[] = {
    {"day", 86400},          {"eight hours", 28800}, {"fifteen minutes", 900}, {"half day", 43200},
    {"half hour", 1800},     {"hour", 3600},         {"month", 2592000},       {"two days", 172800},
    {"two months", 5184000}, {"two weeks", 1209600}, {"week", 604800},         {nullptr, 86400},
};

int Lookup(const SortedWordEntry* entries, ConstData name) {
    SortedWordTable table = SortedWordTable::FromZeroTerminated(entries);
    const int32_t* found = table.Find(name);
    return found ? *found : *table.defaultValue;
}

} // namespace

void IntegerMaker::Start() {
    value = 0;
    sawDigit = false;
    failed = false;
}

void IntegerMaker::Receive(const char* begin, const char* end) {
    for (const char* p = begin; p != end && !failed; ++p) {
        char c = *p;
        if (c == ' ' || c == '\t')
            continue;
        if (c < '0' || c > '9') {
            failed = true;
            break;
        }
        uint32_t digit = static_cast<uint32_t>(c - '0');
        if (value > (UINT32_MAX - digit) / 10) {
            failed = true;
            break;
        }
        value = value * 10 + digit;
        sawDigit = true;
    }
}

void IntegerMaker::Finish() {
    if (target && IsRead())
        *target = value;
}

int64_t MastheadPeriodMaker::PeriodOf(ConstData lowered) {
    return static_cast<int64_t>(Lookup(periodWords, lowered)) * 1000000;
}

void MastheadPeriodMaker::Start() {
    filler.Init(&Ascii::CaseLoweringFilter::Instance(), word, word + Capacity);
    filler.Start();
}

void MastheadPeriodMaker::Receive(const char* begin, const char* end) {
    filler.Receive(begin, end);
}

void MastheadPeriodMaker::Finish() {
    filler.Finish();
    *target = PeriodOf(ConstData(word, filler.FilledSize()));
}

void VersionComparisonMaker::Finish() {
    integer.Finish();
    if (!integer.IsRead())
        return;
    if (integer.Value() == referenceVersion)
        *result = MastheadVersionComparison::Equal;
    else if (*result == MastheadVersionComparison::None)
        *result =
            integer.Value() < referenceVersion ? MastheadVersionComparison::Older : MastheadVersionComparison::Newer;
}

void MastheadHeaderSetMaker::Begin() {
    guard->Reset();
    record->Reset();
}

DataReceiver& MastheadHeaderSetMaker::Header(uint64_t, ConstData name) {
    MastheadHeaderRecord& r = *record;
    switch (Lookup(mastheadFields, name)) {
    case Date:
        return TextField(r.date);
    case From:
        return TextField(r.from);
    case Organization:
        return TextField(r.organization);
    case Subject:
        return TextField(r.subject);
    case ActionLockController:
        return TextField(r.actionLockController);
    case ActionLockInitial:
        return TextField(r.actionLockInitial);
    case ActionLockOmitSite:
        if (!r.actionLockOmitSite.IsEmpty()) {
            ConstData earlier = r.actionLockOmitSite.Text();
            r.earlierActionLockOmitSites.emplace_back(earlier.begin, earlier.end);
            r.actionLockOmitSite.Clear();
        }
        return TextField(r.actionLockOmitSite);
    case MirrorDownloadURL:
        return TextField(r.mirrorDownloadURL);
    case MirrorGatherURL:
        return TextField(r.mirrorGatherURL);
    case RequireFipsCryptography:
        integerMaker.SetTarget(&r.requireFipsCryptography);
        return integerMaker;
    case OrganizationCommonName:
        return TextField(r.organizationCommonName);
    case RelevantWhen:
        relevanceText.SetTarget(&r.relevance);
        return relevanceTee;
    case SiteAssertion:
        return TextField(r.siteAssertion);
    case SiteBBS:
        return TextField(r.siteBBS);
    case SiteCodicil:
        return TextField(r.siteCodicil);
    case SiteGatherURL:
        return TextField(r.siteGatherURL);
    case SiteLocation:
        return TextField(r.siteLocation);
    case MastheadVersion:
        versionMaker.SetTarget(&r.mastheadVersionComparison, static_cast<uint32_t>(r.referenceVersion));
        return versionMaker;
    case SiteName:
        return TextField(r.siteName);
    case SiteRegistrationURL:
        return TextField(r.siteRegistrationURL);
    case SiteReportURL:
        return TextField(r.siteReportURL);
    case SerialNumber:
        integerMaker.SetTarget(&r.serialNumber);
        return integerMaker;
    case UniqueSiteId:
        integerMaker.SetTarget(&r.uniqueSiteId);
        return integerMaker;
    case UpdateFrequency:
        periodMaker.SetTarget(&r.updateFrequency);
        return periodMaker;
    case SiteLocationAbsoluteDirectory:
        return TextField(r.siteLocationAbsoluteDirectory);
    case WebPage:
        return TextField(r.webPage);
    default:
        return IgnoreDataReceiver::Instance();
    }
}
