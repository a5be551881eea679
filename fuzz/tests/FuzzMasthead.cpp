// The masthead reader: a signed message whose content is a masthead, read
// through the chain of the masthead file reader into a header record.
// Invariant: the record, the parts and any refusal are the same whether the
// input comes whole or cut into pieces.
#include "eval/MastheadHeaderRecord.h"
#include "eval/MastheadHeaderSetMaker.h"
#include "eval/MastheadMaker.h"
#include "eval/MessageMaker.h"
#include "eval/MultipartSignedMaker.h"
#include "eval/MultipartSignedSplitter.h"
#include "eval/tests/EventLog.h"
#include "foundation/DebuggableException.h"
#include "foundation/LineMaker.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

template <size_t Capacity> void Add(std::string& dump, const MastheadText<Capacity>& field) {
    if (field.size > Capacity)
        Fuzz::Fail("a masthead text is longer than its capacity");
    dump += std::to_string(field.size) + ":" + std::string(field.bytes, field.size) + "\n";
}

std::string Dump(const MastheadHeaderRecord& r) {
    std::string dump;
    for (const auto* field :
         {&r.organizationCommonName, &r.organization, &r.from, &r.subject, &r.webPage, &r.siteBBS, &r.siteLocation,
          &r.siteGatherURL, &r.siteName, &r.siteLocationAbsoluteDirectory, &r.date, &r.siteReportURL,
          &r.mirrorGatherURL, &r.mirrorDownloadURL, &r.siteRegistrationURL, &r.actionLockOmitSite})
        Add(dump, *field);
    Add(dump, r.siteAssertion);
    Add(dump, r.siteCodicil);
    Add(dump, r.actionLockController);
    Add(dump, r.actionLockInitial);
    dump += r.relevance + "\n";
    for (const std::string& site : r.earlierActionLockOmitSites)
        dump += site + "\n";
    dump += std::to_string(r.updateFrequency) + " " + std::to_string(r.serialNumber) + " " +
            std::to_string(r.mastheadVersionComparison) + " " + std::to_string(r.uniqueSiteId) + " " +
            std::to_string(r.requireFipsCryptography) + " " + std::to_string(r.referenceVersion);
    return dump;
}

std::string ReadMasthead(const std::vector<Fuzz::Piece>& pieces) {
    EventLog log;
    RecordingLineReceiver parts(log);
    MastheadHeaderRecord record;
    GuardReceiverBase guard;
    MastheadHeaderSetMaker headerSet(&guard);
    headerSet.SetRecord(&record, 2);
    MastheadMaker masthead;
    masthead.Init(&headerSet, &parts);
    MessageMaker signedContent(&masthead);
    MultipartSignedSignatureIgnorer ignorer(&signedContent);
    MultipartSignedSplitter splitter;
    splitter.SetTarget(&ignorer);
    MessageMaker outer(&splitter);
    LineMaker lines(&outer);
    try {
        lines.Start();
        for (const Fuzz::Piece& piece : pieces)
            lines.Receive(piece.begin, piece.end);
        lines.Finish();
    } catch (const DebuggableException& failure) {
        log.Add(std::string("throw ") + typeid(failure).name());
    }
    return log.Text() + "\n" + Dump(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    if (ReadMasthead({Fuzz::Piece{text, text + size}}) != ReadMasthead(Fuzz::CutIntoPieces(data, size)))
        Fuzz::Fail("a masthead reads differently in pieces");
    return 0;
}
