#include "enginehost/EvaluationResult.h"

#include <cstdio>

Stringy FormatElapsedMilliseconds(uint64_t microseconds) {
    uint64_t milliseconds = microseconds / 1000;
    uint64_t rest = microseconds - milliseconds * 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%llu.%03u ms", static_cast<unsigned long long>(milliseconds),
                  static_cast<unsigned>(rest));
    return Stringy(text);
}

Stringy PercentEscapeToCString(ConstData range) {
    static const char hex[] = "0123456789abcdef";
    Stringy result;
    const char* run = range.begin;
    for (const char* p = range.begin; p != range.end; ++p) {
        unsigned char byte = static_cast<unsigned char>(*p);
        if (byte >= 32 && byte <= 126 && byte != '%')
            continue;
        result.Append(ConstData(run, p));
        const char escape[3] = {'%', hex[byte >> 4], hex[byte & 15]};
        result.Append(ConstData(escape, escape + 3));
        run = p + 1;
    }
    result.Append(ConstData(run, range.end));
    return result;
}
