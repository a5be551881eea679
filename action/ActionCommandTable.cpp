#include "action/ActionCommandTable.h"

namespace {

constexpr DottedVersion Version(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    DottedVersion version;
    version.parts[0] = a;
    version.parts[1] = b;
    version.parts[2] = c;
    version.parts[3] = d;
    version.count = 4;
    return version;
}

} // namespace

const ActionCommandRecord ActionCommandTable[ActionCommandCount] = {
    {"delete", 1, 1, 0, Version(0, 0, 0, 0)},
    {"copy", 2, 1, 0, Version(0, 0, 0, 0)},
    {"move", 3, 1, 0, Version(0, 0, 0, 0)},
    {"folder create", 79, 1, 0, Version(7, 2, 1, 410)},
    {"folder delete", 80, 1, 0, Version(7, 2, 1, 410)},
    {"regset64", 66, 1, 0, Version(6, 0, 0, 0)},
    {"regdelete64", 67, 1, 0, Version(6, 0, 0, 0)},
    {"script64", 68, 1, 0, Version(6, 0, 0, 0)},
    {"regset", 4, 1, 0, Version(0, 0, 0, 0)},
    {"regdelete", 5, 1, 0, Version(0, 0, 0, 0)},
    {"sarnic delete", 6, 1, 0, Version(0, 0, 0, 0)},
    {"pause while", 8, 1, 0, Version(0, 0, 0, 0)},
    {"enable gathering", 7, 1, 0, Version(0, 0, 0, 0)},
    {"sarnic close", 9, 1, 0, Version(0, 0, 0, 0)},
    {"sarnic restore", 10, 1, 0, Version(0, 0, 0, 0)},
    {"browse to", 11, 1, 0, Version(0, 0, 0, 0)},
    {"dos", 12, 1, 0, Version(0, 0, 0, 0)},
    {"runhidden", 63, 1, 0, Version(6, 0, 0, 0)},
    {"waithidden", 64, 1, 0, Version(6, 0, 0, 0)},
    {"rundetached", 46, 1, 0, Version(0, 0, 0, 0)},
    {"waitdetached", 47, 1, 0, Version(0, 0, 0, 0)},
    {"run", 13, 1, 0, Version(0, 0, 0, 0)},
    {"wait", 14, 1, 0, Version(0, 0, 0, 0)},
    {"script", 15, 1, 0, Version(0, 0, 0, 0)},
    {"open", 16, 1, 0, Version(0, 0, 0, 0)},
    {"download now as", 53, 1, 0, Version(6, 0, 0, 0)},
    {"download as", 52, 1, 0, Version(6, 0, 0, 0)},
    {"download", 17, 1, 0, Version(0, 0, 0, 0)},
    {"appendfile", 18, 1, 0, Version(0, 0, 0, 0)},
    {"unsubscribe", 19, 1, 1, Version(0, 0, 0, 0)},
    {"module delete", 20, 1, 0, Version(0, 0, 0, 0)},
    {"module add", 21, 1, 0, Version(0, 0, 0, 0)},
    {"module commit", 22, 1, 0, Version(0, 0, 0, 0)},
    {"//", 29, 1, 1, Version(0, 0, 0, 0)},
    {"site force evaluation", 23, 1, 0, Version(0, 0, 0, 0)},
    {"site gather schedule publisher", 24, 1, 0, Version(0, 0, 0, 0)},
    {"site gather schedule manual", 25, 1, 0, Version(0, 0, 0, 0)},
    {"site gather schedule disable", 26, 1, 0, Version(0, 0, 0, 0)},
    {"site gather schedule seconds", 27, 1, 0, Version(0, 0, 0, 0)},
    {"continue if", 28, 1, 1, Version(0, 0, 0, 0)},
    {"set clock", 30, 1, 1, Version(0, 0, 0, 0)},
    {"restart", 31, 1, 0, Version(0, 0, 0, 0)},
    {"shutdown", 32, 1, 0, Version(0, 0, 0, 0)},
    {"action lock until", 35, 1, 1, Version(0, 0, 0, 0)},
    {"action lock indefinite", 33, 1, 1, Version(0, 0, 0, 0)},
    {"action unlock", 34, 1, 1, Version(0, 0, 0, 0)},
    {"action requires restart", 36, 1, 1, Version(0, 0, 0, 0)},
    {"action may require restart", 37, 1, 1, Version(0, 0, 0, 0)},
    {"action requires login", 38, 1, 1, Version(0, 0, 0, 0)},
    {"action parameter query", 39, 1, 1, Version(0, 0, 0, 0)},
    {"setting delete", 41, 1, 1, Version(0, 0, 0, 0)},
    {"setting", 40, 1, 1, Version(0, 0, 0, 0)},
    {"administrator add", 42, 1, 1, Version(0, 0, 0, 0)},
    {"administrator delete", 43, 1, 1, Version(0, 0, 0, 0)},
    {"administrative rights enable", 44, 1, 1, Version(0, 0, 0, 0)},
    {"administrative rights disable", 45, 1, 1, Version(0, 0, 0, 0)},
    {"subscribe", 81, 1, 1, Version(0, 0, 0, 0)},
    {"relay select", 48, 1, 1, Version(0, 0, 0, 0)},
    {"archive now", 49, 1, 0, Version(0, 0, 0, 0)},
    {"extract", 50, 1, 0, Version(0, 0, 0, 0)},
    {"utility", 51, 1, 1, Version(6, 0, 0, 0)},
    {"if", 54, 1, 1, Version(6, 0, 0, 0)},
    {"elseif", 55, 1, 1, Version(6, 0, 0, 0)},
    {"else", 56, 1, 1, Version(6, 0, 0, 0)},
    {"endif", 57, 1, 1, Version(6, 0, 0, 0)},
    {"parameter", 58, 1, 1, Version(6, 0, 0, 0)},
    {"createfile until", 59, 1, 0, Version(6, 0, 0, 0)},
    {"prefetch", 60, 1, 0, Version(6, 0, 0, 0)},
    {"custom site subscribe", 61, 1, 1, Version(6, 0, 0, 0)},
    {"custom site unsubscribe", 62, 1, 1, Version(6, 0, 0, 0)},
    {"action uses wow64 redirection", 65, 1, 1, Version(6, 0, 0, 0)},
    {"action launch preference low-priority", 69, 1, 0, Version(6, 0, 0, 0)},
    {"action launch preference normal-priority", 70, 1, 0, Version(6, 0, 0, 0)},
    {"notify client", 71, 1, 1, Version(6, 0, 14, 0)},
    {"begin prefetch block", 72, 1, 1, Version(7, 2, 1, 72)},
    {"add nohash prefetch item", 73, 1, 0, Version(7, 2, 1, 72)},
    {"add prefetch item", 74, 1, 0, Version(7, 2, 1, 72)},
    {"collect prefetch items", 76, 1, 0, Version(7, 2, 1, 72)},
    {"execute prefetch plug-in", 77, 1, 0, Version(7, 2, 1, 72)},
    {"end prefetch block", 75, 1, 1, Version(7, 2, 1, 72)},
    {"exit", 78, 1, 1, Version(8, 0, 0, 0)},
};

const char* KeywordOfCommand(uint32_t id) {
    for (const ActionCommandRecord& record : ActionCommandTable)
        if (record.id == id)
            return record.keyword;
    return nullptr;
}
