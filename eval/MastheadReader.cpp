#include "eval/MastheadReader.h"

MastheadReader::MastheadReader(MastheadHeaderRecord& record, GuardReceiverBase& guard)
    : headerSet(&guard), signedContent(&mastheadMaker), signatureIgnorer(&signedContent), outerMessage(&signedSplitter),
      lines(&outerMessage) {
    headerSet.SetRecord(&record, referenceVersion);
    mastheadMaker.Init(&headerSet, &IgnoreLineReceiver::Instance());
    signedSplitter.SetTarget(&signatureIgnorer);
}
