#pragma once
// The editor's own character stream over the text of a rich-edit control,
// read in blocks of up to 1024 characters so that lexing never copies the
// whole text. Positions count characters of the ANSI code page.
#include "editors/CharacterStream.h"

#include "foundation/Windows.h"

class RichEditCharacterStream : public SeekingCharacterStream {
public:
    static constexpr int BlockCharacters = 1024;

    // The control read; the stream must be rewound before it is read.
    void SetWindow(HWND control) { window = control; }

    // StreamExhaustedException at the end.
    ConstData Current() const override;
    // PositionOutOfBoundsException at the end.
    void Advance() override;
    int Position() const override { return blockStart + offset; }
    bool AtEnd() const override { return Position() >= length; }
    // Reads the text length again; no block is loaded.
    void Rewind() override;
    // PositionOutOfBoundsException for a position at or past the end or below 0.
    void Seek(int position) override;
    int FurthestPosition() const override { return furthest; }

private:
    void LoadBlock(int position);

    HWND window = nullptr;
    int furthest = 0;
    // One block with its terminating zero: 1024 characters of up to two bytes.
    char buffer[2 * BlockCharacters + 4] = {};
    // The current character's first byte in the block; valid while offset is
    // below blockSize.
    const char* current = buffer;
    int offset = 0;
    int blockSize = 0;
    int blockStart = 0;
    // Valid after Rewind.
    int length = 0;
    // End of the bytes copied into the buffer.
    const char* blockEnd = buffer;
};
