#include "action/ActionScript.h"

void ActionScript::TrimLeft() {
    const char* p = Begin();
    const char* end = End();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
        ++p;
    DropTo(p);
}
