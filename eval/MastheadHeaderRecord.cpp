#include "eval/MastheadHeaderRecord.h"

void MastheadHeaderRecord::Reset() {
    for (auto* text : {&organizationCommonName, &organization, &from, &subject, &webPage, &siteBBS, &siteLocation,
                       &siteGatherURL, &siteName, &siteLocationAbsoluteDirectory, &date, &siteReportURL,
                       &mirrorGatherURL, &mirrorDownloadURL, &siteRegistrationURL, &actionLockOmitSite})
        text->Clear();
    siteAssertion.Clear();
    siteCodicil.Clear();
    actionLockController.Clear();
    actionLockInitial.Clear();
    updateFrequency = mastheadDefaultUpdateFrequency;
    relevance.clear();
    earlierActionLockOmitSites.clear();
    serialNumber = 0;
    mastheadVersionComparison = MastheadVersionComparison::None;
    uniqueSiteId = 0;
    requireFipsCryptography = 0;
}
