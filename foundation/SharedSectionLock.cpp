#include "foundation/SharedSectionLock.h"

SharedSectionLock::SharedSectionLock(_RTL_CRITICAL_SECTION* section) : section(section) {
    WindowsPlatform::EnterCriticalSection(section);
}

SharedSectionLock::~SharedSectionLock() {
    if (counter.Release() && section)
        WindowsPlatform::LeaveCriticalSection(section);
}
