#include "foundation/CaseFilters.h"

#include "foundation/Ascii.h"

namespace Ascii {

CaseLoweringFilter& CaseLoweringFilter::Instance() {
    static CaseLoweringFilter instance;
    return instance;
}

void CaseLoweringFilter::Filter(ConstData& input, WritableRange& output) {
    LowerCaseBytes(input, output);
}

CaseRaisingFilter& CaseRaisingFilter::Instance() {
    static CaseRaisingFilter instance;
    return instance;
}

void CaseRaisingFilter::Filter(ConstData& input, WritableRange& output) {
    UpperCaseBytes(input, output);
}

namespace {
// Both instances exist before any thread can ask for them.
const bool instancesBuilt = (CaseLoweringFilter::Instance(), CaseRaisingFilter::Instance(), true);
} // namespace

} // namespace Ascii
