#pragma once
// The words of Jinter's command line.
#include <string>
#include <vector>

struct JinterCommandLine {
    std::string document;
    std::string mailSubject;
    std::string mailAddress;
};

// The words after the program name: a word not beginning with "/" is the
// document, the mail subject after "/s" or the mail address after "/a" (both
// ignoring case); other words beginning with "/" are ignored and do not cancel
// a pending "/s" or "/a"; the last qualifying word wins.
JinterCommandLine ParseJinterCommandLine(const std::vector<std::string>& words);
