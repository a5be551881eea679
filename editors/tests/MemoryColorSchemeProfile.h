#pragma once
// A colour-scheme profile in memory that keeps what was written.
#include "editors/TextStyle.h"

#include <map>
#include <string>

class MemoryColorSchemeProfile : public ColorSchemeProfile {
public:
    std::map<std::string, std::string> values; // "section\name" -> value
    std::string ReadValue(const char* section, const char* name) override {
        auto found = values.find(std::string(section) + "\\" + name);
        return found == values.end() ? std::string() : found->second;
    }
    bool WriteValue(const char* section, const char* name, const std::string& value) override {
        values[std::string(section) + "\\" + name] = value;
        return true;
    }
};
