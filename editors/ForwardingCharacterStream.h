#pragma once
// A stream that reads through another one, chosen between reads: lets one
// colourizer lex either the text of its editor or a text in memory that the
// editor is about to take.
#include "editors/CharacterStream.h"

class ForwardingCharacterStream : public SeekingCharacterStream {
public:
    // The target must outlive its use here.
    explicit ForwardingCharacterStream(SeekingCharacterStream& target) : target(&target) {}
    void SetTarget(SeekingCharacterStream& stream) { target = &stream; }

    ConstData Current() const override { return target->Current(); }
    void Advance() override { target->Advance(); }
    int Position() const override { return target->Position(); }
    bool AtEnd() const override { return target->AtEnd(); }
    void Rewind() override { target->Rewind(); }
    void Seek(int position) override { target->Seek(position); }
    int FurthestPosition() const override { return target->FurthestPosition(); }

private:
    SeekingCharacterStream* target;
};
