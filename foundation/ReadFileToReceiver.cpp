#include "foundation/ReadFileToReceiver.h"

#include "foundation/DataReceiver.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"

void ReadFileToReceiver(const FileLocation& file, DataReceiver* receiver, uint64_t offset) {
    WindowsPlatform::FileReadingPath path(file);
    receiver->Start();
    char buffer[4096];
    FileReadingLoop loop(WritableRange(buffer, sizeof buffer), path, offset);
    while (!loop.IsDone()) {
        ConstData chunk = loop.Chunk();
        // An empty chunk before the expected end: the file has shrunk.
        if (chunk.IsEmpty())
            throw FileReadingLoopEndOfFileError();
        receiver->Receive(chunk.begin, chunk.end);
        loop.NextChunk();
    }
    receiver->Finish();
    path.Close();
}
