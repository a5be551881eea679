#include "foundation/ZlibFilter.h"

#include <zlib.h>

ZlibFilter::ZlibFilter(Mode mode) : mode(mode), stream(new z_stream_s()) {
    stream->zalloc = Z_NULL;
    stream->zfree = Z_NULL;
    stream->opaque = Z_NULL;
    stream->next_in = Z_NULL;
    stream->avail_in = 0;
    int result = mode == Decompress ? inflateInit(stream.get()) : deflateInit(stream.get(), Z_DEFAULT_COMPRESSION);
    if (result != Z_OK)
        throw ZlibInitError();
}

ZlibFilter::~ZlibFilter() {
    if (mode == Decompress)
        inflateEnd(stream.get());
    else
        deflateEnd(stream.get());
}

bool ZlibFilter::IsIdle() const {
    return lastResult == Z_STREAM_END;
}

void ZlibFilter::Filter(ConstData& input, WritableRange& output) {
    Run(input, output, Z_NO_FLUSH);
}

void ZlibFilter::Flush(WritableRange& output) {
    ConstData noInput;
    Run(noInput, output, Z_FINISH);
}

void ZlibFilter::Run(ConstData& input, WritableRange& output, int flush) {
    // The library counts in uInt; a range beyond it is offered in part and the
    // rest stays in the range for the next call.
    const uInt most = ~uInt(0);
    uInt inputSize = input.Size() > most ? most : static_cast<uInt>(input.Size());
    uInt outputSize = output.Size() > most ? most : static_cast<uInt>(output.Size());
    stream->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.begin));
    stream->avail_in = inputSize;
    stream->next_out = reinterpret_cast<Bytef*>(output.next);
    stream->avail_out = outputSize;
    lastResult = mode == Decompress ? inflate(stream.get(), flush) : deflate(stream.get(), flush);
    input.AdvanceTo(inputSize - stream->avail_in);
    output.Advance(outputSize - stream->avail_out);
    stream->next_in = Z_NULL;
    stream->avail_in = 0;
    stream->next_out = Z_NULL;
    stream->avail_out = 0;
    if (lastResult != Z_OK && lastResult != Z_STREAM_END)
        throw ZlibError();
}
