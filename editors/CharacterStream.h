#pragma once
// Character streams read by the colouring rules. A character is the byte range
// of one character of the text; a position counts characters, not bytes.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

// Reading at the end of a stream.
class StreamExhaustedException : public ExceptionPL {
public:
    StreamExhaustedException() : ExceptionPL("Attempted to read from an exhausted stream") {}
    StreamExhaustedException(const StreamExhaustedException& other) = default;
};

// Seeking to a position at or past the end, or advancing at the end.
class PositionOutOfBoundsException : public ExceptionPL {
public:
    PositionOutOfBoundsException() : ExceptionPL("Attempted to seek to a position out of bounds") {}
    PositionOutOfBoundsException(const PositionOutOfBoundsException& other) = default;
};

// Reading, advancing or seeking at or past the end of the one-shot
// colourizer's text.
class SyntaxColorizerStreamExhausted : public DebuggableException {};

// Delivers a text one character at a time.
class CharacterStream {
public:
    virtual ~CharacterStream() {}
    // The character at the position; fails at the end.
    virtual ConstData Current() const = 0;
    // Moves to the next character; fails at the end.
    virtual void Advance() = 0;
    virtual int Position() const = 0;
    // True when the position is at or past the last character.
    virtual bool AtEnd() const = 0;
};

// A stream that can be moved back. The furthest position is the read-ahead
// mark: Rewind sets it to 0, every Advance to the new position, and a Seek
// raises it to the position sought when that is larger. A stream that does not
// track it answers 0.
class SeekingCharacterStream : public CharacterStream {
public:
    // Back to position 0; the furthest position becomes 0.
    virtual void Rewind() = 0;
    // Moves to a position; a position at or past the end fails.
    virtual void Seek(int position) = 0;
    virtual int FurthestPosition() const = 0;
};

// A view of an inner stream that ends where the current character is the
// single byte equal to the delimiter. Built on the stack for one match; the
// inner stream must outlive it.
class DelimitedCharacterStream : public CharacterStream {
public:
    DelimitedCharacterStream(CharacterStream& inner, char delimiter) : inner(inner), delimiter(delimiter) {}
    ConstData Current() const override { return inner.Current(); }
    void Advance() override { inner.Advance(); }
    int Position() const override { return inner.Position(); }
    bool AtEnd() const override;

private:
    CharacterStream& inner;
    char delimiter;
};

// The byte of a single-byte character, or -1 for a longer one. Every character
// class of the colouring rules tests single-byte characters only.
inline int SingleByteOf(ConstData character) {
    return character.Size() == 1 ? static_cast<unsigned char>(*character.begin) : -1;
}
