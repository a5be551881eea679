#pragma once
// DataFilter: a stage that transforms bytes from an input range into an
// output range in place, keeping at most a few pending bits or digits, and
// that can be resumed when either range runs out. Input and output ranges are
// advanced past what was consumed and written.
#include "foundation/ConstData.h"

// Use: feed all input through Filter (calling again with fresh output room as
// needed), then Flush until IsIdle, or once when the room is known to suffice.
class DataFilter {
public:
    virtual ~DataFilter() {}
    // Consumes input and writes output until either is exhausted. Default:
    // copies as many bytes as fit.
    virtual void Filter(ConstData& input, WritableRange& output);
    // True when no output is pending inside the filter. Default: true.
    virtual bool IsIdle() const { return true; }
    // Writes what is pending once the input has ended. Default: nothing.
    virtual void Flush(WritableRange&) {}

    // Runs Filter once over [begin, end) and returns the input it did not
    // take; an empty input does nothing.
    static ConstData FilterRange(DataFilter& filter, const char* begin, const char* end, WritableRange& output);
};
