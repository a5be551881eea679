#pragma once
// The ASCII case-changing filters: stateless, always idle, nothing to flush.
#include "foundation/DataFilter.h"

namespace Ascii {

// Copies bytes through the ASCII lower-case table; bytes 128-255 unchanged.
class CaseLoweringFilter : public DataFilter {
public:
    // The process-wide instance.
    static CaseLoweringFilter& Instance();
    void Filter(ConstData& input, WritableRange& output) override;
};

// Copies bytes through the ASCII upper-case table; bytes 128-255 unchanged.
class CaseRaisingFilter : public DataFilter {
public:
    // The process-wide instance.
    static CaseRaisingFilter& Instance();
    void Filter(ConstData& input, WritableRange& output) override;
};

} // namespace Ascii
