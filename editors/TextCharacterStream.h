#pragma once
// A seeking stream over narrow single-byte text held in memory, with the
// furthest-position mark and the failures of the editor's stream: the
// incremental colourizer's stream wherever no editor control holds the text.
#include "editors/CharacterStream.h"

#include <cstddef>
#include <string>

class TextCharacterStream : public SeekingCharacterStream {
public:
    TextCharacterStream() {}
    explicit TextCharacterStream(std::string text) : text(std::move(text)) {}

    // The text read; changing it rewinds the stream.
    const std::string& Text() const { return text; }
    std::string& MutableText() {
        Rewind();
        return text;
    }

    // StreamExhaustedException at the end.
    ConstData Current() const override;
    // PositionOutOfBoundsException at the end.
    void Advance() override;
    int Position() const override { return static_cast<int>(position); }
    bool AtEnd() const override { return position >= text.size(); }
    void Rewind() override;
    // PositionOutOfBoundsException for a position at or past the end or below 0.
    void Seek(int target) override;
    int FurthestPosition() const override { return static_cast<int>(furthest); }

    // Advances made since construction: the characters lexed, for measuring
    // how much a recolouring read.
    std::size_t AdvanceCount() const { return advances; }

private:
    std::string text;
    std::size_t position = 0;
    std::size_t furthest = 0;
    std::size_t advances = 0;
};
