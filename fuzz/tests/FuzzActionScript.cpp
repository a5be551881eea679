// The action-script parser with its argument tokenizer, and the download
// pre-pass. Invariants: every line the parser reports (of a command, a
// skipped body or a syntax error) lies within the input's own count of lines;
// every argument the parser cuts out and every token of it lies in the
// input; the pre-pass collects no more items than the input has lines, and
// every item's URL is text of the input, as it stands or with its quotes
// taken out (the tokenizer takes them out of a token).
#include "action/ActionScript.h"
#include "action/ActionShellParser.h"
#include "action/ActionSyntaxError.h"
#include "action/DownloadItemList.h"
#include "action/DownloadPrePass.h"
#include "foundation/DottedVersion.h"
#include "foundation/Stringy.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// An upper bound on the lines of the input under any rule of line ends: one
// more than the count of CR, LF and NUL bytes (a NUL ends a body line of
// "createfile until").
uint32_t MostLines(const std::string& text) {
    uint32_t lines = 1;
    for (char c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            ++lines;
    return lines;
}

bool InInput(const std::string& input, const char* text, size_t length) {
    return length == 0 || input.find(std::string(text, length)) != std::string::npos;
}

void CheckLine(uint32_t line, uint32_t mostLines, const char* what) {
    if (line > mostLines)
        Fuzz::Fail(what);
}

// The tokens of the current argument, with and without their quotes.
void CheckTokens(ActionShellParser& parser, const std::string& input) {
    const std::string argument(parser.Argument().CStr(), parser.Argument().Length());
    for (bool keepQuotes : {true, false}) {
        size_t total = 0;
        for (char* token = parser.FirstArgumentToken(keepQuotes); token; token = parser.NextArgumentToken(keepQuotes)) {
            size_t length = std::strlen(token);
            total += length;
            if (keepQuotes && !InInput(argument, token, length))
                Fuzz::Fail("a token kept with its quotes is not text of its argument");
        }
        if (total > argument.size())
            Fuzz::Fail("the tokens of an argument are longer than the argument");
    }
    if (!InInput(input, argument.data(), argument.size()))
        Fuzz::Fail("an argument is not text of the script");
}

void Parse(const std::string& input, uint32_t mostLines) {
    ActionShellParser parser;
    ActionScript script{Stringy(input.data(), static_cast<uint32_t>(input.size()))};
    try {
        for (int commands = 0; parser.NextCommand(script); ++commands) {
            CheckLine(parser.LineNumber(), mostLines, "a command's line lies past the script's lines");
            if (script.Length() > input.size())
                Fuzz::Fail("the rest of the script grew");
            CheckTokens(parser, input);
            uint16_t skippedLines = 0;
            bool collected = false;
            bool substitutedItem = false;
            parser.Validate(script, skippedLines, collected, substitutedItem, true);
            CheckLine(parser.LineNumber(), mostLines, "a skipped body's lines run past the script's lines");
        }
    } catch (const ActionSyntaxError& error) {
        CheckLine(error.Line(), mostLines, "a syntax error's line lies past the script's lines");
    }
}

void PrePassOf(const std::string& input, uint32_t mostLines) {
    MirrorDownloadActionParser parser;
    DownloadItemList items;
    DottedVersion version;
    bool hasItems = false;
    try {
        PrePass(parser, ActionScript(Stringy(input.data(), static_cast<uint32_t>(input.size()))), items, version,
                hasItems, true);
    } catch (const ActionSyntaxError& error) {
        CheckLine(error.Line(), mostLines, "a pre-pass error's line lies past the script's lines");
    }
    std::string unquoted;
    for (char c : input)
        if (c != '"')
            unquoted += c;
    if (items.Count() > mostLines)
        Fuzz::Fail("the pre-pass collected more items than the script has lines");
    for (uint32_t i = 0; i < items.Count(); ++i) {
        const Stringy& url = items.At(i).url;
        if (!InInput(input, url.CStr(), url.Length()) && !InInput(unquoted, url.CStr(), url.Length()))
            Fuzz::Fail("a collected URL is not text of the script");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const uint32_t mostLines = MostLines(input);
    Parse(input, mostLines);
    PrePassOf(input, mostLines);
    return 0;
}
