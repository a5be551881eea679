#pragma once
// ZlibFilter: the zlib library's inflate or deflate, run as a DataFilter over
// zlib streams (RFC 1950: header, deflate data, Adler-32 check).
#include "foundation/DataFilter.h"
#include "foundation/DebuggableException.h"

#include <memory>

struct z_stream_s;

// Initialising the zlib stream failed.
class ZlibInitError : public DebuggableException {};
// A zlib call returned a result other than "OK" or "stream end"; a stream
// that is cut short ends so, because the library can make no progress.
class ZlibError : public DebuggableException {};

// One zlib stream, decompressing or compressing (at the library's default
// level). Not copyable: the stream record is the library's.
class ZlibFilter : public DataFilter {
public:
    enum Mode { Decompress, Compress };

    // Throws ZlibInitError when the library refuses to set up the stream.
    explicit ZlibFilter(Mode mode);
    ZlibFilter(const ZlibFilter&) = delete;
    ZlibFilter& operator=(const ZlibFilter&) = delete;
    // Ends the stream (inflateEnd or deflateEnd).
    ~ZlibFilter() override;

    // One library call without flushing over all of both ranges; both are
    // advanced by what was consumed and produced. Throws ZlibError for any
    // result other than OK or stream end (the result is kept either way).
    void Filter(ConstData& input, WritableRange& output) override;
    // The last call reported the end of the stream.
    bool IsIdle() const override;
    // One call with no input and the finishing flush; the same result rule.
    void Flush(WritableRange& output) override;

    // The result of the last library call; 0 before the first.
    int LastResult() const { return lastResult; }
    Mode GetMode() const { return mode; }

private:
    void Run(ConstData& input, WritableRange& output, int flush);

    Mode mode;
    int lastResult = 0;
    std::unique_ptr<z_stream_s> stream;
};

// The decompressing ZlibFilter.
class ZlibDecompressor : public ZlibFilter {
public:
    ZlibDecompressor() : ZlibFilter(Decompress) {}
};
