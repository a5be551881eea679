#include "foundation/OwnerHolder.h"

#include "foundation/Windows.h"

void LocalMemoryFreer::Free(void* memory) noexcept { LocalFree(memory); }
