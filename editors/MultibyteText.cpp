#include "editors/MultibyteText.h"

#ifdef _WIN32
#include <mbstring.h>
#endif

const char* NextMultibyteCharacter(const char* p, const char* end) {
#ifdef _WIN32
    const char* next = reinterpret_cast<const char*>(_mbsinc(reinterpret_cast<const unsigned char*>(p)));
#else
    const char* next = p + 1;
#endif
    // A lead byte at the very end makes no character with what follows.
    return next > end || next <= p ? end : next;
}
