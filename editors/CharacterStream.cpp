#include "editors/CharacterStream.h"

bool DelimitedCharacterStream::AtEnd() const {
    return inner.AtEnd() || SingleByteOf(inner.Current()) == static_cast<unsigned char>(delimiter);
}
