#pragma once
// Fixed-width binary numbers read from and written to byte ranges, as the file
// formats store them.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <cstdint>

// A fixed-width read found fewer bytes than the number needs.
class ConstDataTooSmall : public DebuggableException {};
// A fixed-width write found less room than the number needs.
class DataTooSmall : public DebuggableException {};

// 4 bytes, least significant first; advances the range past them.
uint32_t ReadLittleEndian32(ConstData& input);
// 8 bytes, least significant first; advances the range past them.
uint64_t ReadLittleEndian64(ConstData& input);
// 4 bytes, most significant first; advances the range past them.
void WriteBigEndian32(WritableRange& output, uint32_t value);
