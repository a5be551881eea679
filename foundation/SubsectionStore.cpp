#include "foundation/SubsectionStore.h"

#include "foundation/FixedText.h"
#include "foundation/KVESubsectionSettings.h"

#include <cstring>

bool ReadSettingText(SubsectionStore& store, const char* name, char* buffer, unsigned size, bool* found) {
    std::string value = store.GetString(name, found);
    if (!*found || size < 2 || value.size() >= size - 1)
        return false;
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return true;
}

bool ReadSettingNumber(SubsectionStore& store, const char* name, unsigned* out, unsigned minimum, unsigned maximum,
                       unsigned fallback) {
    char text[32];
    bool found = false;
    bool fits = ReadSettingText(store, name, text, sizeof text, &found);
    uint64_t number = fallback;
    bool corrected = false;
    if (!found) {
        *out = fallback;
        return false;
    }
    if (!fits) {
        corrected = true; // too long: the fallback, without the minimum test
    } else {
        const char* p = text;
        while (*p == ' ')
            ++p;
        if (*p == '\0') {
            *out = fallback; // empty, or blanks alone
            return true;
        }
        number = 0;
        for (; *p; ++p) {
            if (*p < '0' || *p > '9') {
                number = fallback;
                corrected = true;
                break;
            }
            number = number * 10 + static_cast<unsigned>(*p - '0');
            if (number > maximum) {
                number = maximum;
                corrected = true;
                break;
            }
        }
        if (number < minimum) {
            number = minimum;
            corrected = true;
        }
    }
    *out = static_cast<unsigned>(number);
    if (!corrected)
        return true;
    // At least one digit: a corrected 0 must not be written as an empty text.
    return store.SetStringUndated(name, DecimalText(*out, 1).Range());
}

bool ReadClientSetting(const char* name, char* buffer, unsigned size, bool* found) {
    return ReadSettingText(ClientSettings(), name, buffer, size, found);
}

bool ReadClientSettingNumber(const char* name, unsigned* out, unsigned minimum, unsigned maximum, unsigned fallback) {
    return ReadSettingNumber(ClientSettings(), name, out, minimum, maximum, fallback);
}
