#include "fuzz/tests/FuzzPieces.h"

#include <cstdio>
#include <cstdlib>

namespace Fuzz {

void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace Fuzz
