#include "enginehost/EvaluationResult.h"

#include <cstdio>
#include <string>

CString FormatElapsedMilliseconds(uint64_t microseconds) {
    uint64_t milliseconds = microseconds / 1000;
    uint64_t rest = microseconds - milliseconds * 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%llu.%03u ms", static_cast<unsigned long long>(milliseconds),
                  static_cast<unsigned>(rest));
    return CString(text);
}

CString PercentEscapeToCString(ConstData range) {
    static const char hex[] = "0123456789abcdef";
    std::string result;
    for (const char* p = range.begin; p != range.end; ++p) {
        unsigned char byte = static_cast<unsigned char>(*p);
        if (byte >= 32 && byte <= 126 && byte != '%') {
            result += *p;
            continue;
        }
        const char escape[3] = {'%', hex[byte >> 4], hex[byte & 15]};
        result.append(escape, 3);
    }
    return CString(result);
}
