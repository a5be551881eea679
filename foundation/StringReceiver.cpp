#include "foundation/StringReceiver.h"

#include <functional>

namespace {
// Appends [begin, end) to target, also when the range lies inside target's
// own bytes (which growing the string may move).
void AppendRange(std::string& target, const char* begin, const char* end) {
    if (begin == end)
        return;
    size_t count = static_cast<size_t>(end - begin);
    const char* data = target.data();
    std::less_equal<const char*> atOrBefore;
    if (atOrBefore(data, begin) && atOrBefore(end, data + target.size())) {
        target.append(target, static_cast<size_t>(begin - data), count);
    } else {
        target.append(begin, count);
    }
}
} // namespace

void StringReceiver::Receive(const char* begin, const char* end) {
    AppendRange(*target, begin, end);
}

void StringAppender::Receive(const char* begin, const char* end) {
    AppendRange(*target, begin, end);
}
