#include "foundation/DataFilter.h"

void DataFilter::Filter(ConstData& input, WritableRange& output) {
    size_t copied = input.Size() < output.Size() ? input.Size() : output.Size();
    output.Write(ConstData(input.begin, copied));
    input.AdvanceTo(copied);
}

ConstData DataFilter::FilterRange(DataFilter& filter, const char* begin, const char* end, WritableRange& output) {
    ConstData input(begin, end);
    if (!input.IsEmpty())
        filter.Filter(input, output);
    return input;
}
