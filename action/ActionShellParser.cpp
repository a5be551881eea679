#include "action/ActionShellParser.h"

#include "action/ActionCommandTable.h"
#include "action/ActionSyntaxError.h"
#include "foundation/Ascii.h"

#include <cstring>

namespace {

bool StartsWithNoCase(const char* text, uint32_t length, const char* keyword) {
    size_t keywordLength = std::strlen(keyword);
    if (keywordLength > length)
        return false;
    for (size_t i = 0; i < keywordLength; ++i)
        if (Ascii::ToLower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(keyword[i]))
            return false;
    return true;
}

// The first CR or LF at or after from, else length.
uint32_t LineEndOf(const char* text, uint32_t from, uint32_t length) {
    for (uint32_t i = from; i < length; ++i)
        if (text[i] == '\r' || text[i] == '\n')
            return i;
    return length;
}

const ActionCommandRecord* MatchKeyword(const char* text, uint32_t length) {
    for (const ActionCommandRecord& record : ActionCommandTable)
        if (record.enabled && StartsWithNoCase(text, length, record.keyword))
            return &record;
    return nullptr;
}

const uint16_t lastLineNumber = 65535;

// Whether the argument's first tokens "save", "open" and "now" include "now".
bool HasNowOption(const Stringy& argument) {
    std::vector<char> copy(argument.CStr(), argument.CStr() + argument.Length() + 1);
    ArgumentTokenizer tokens;
    for (char* token = tokens.First(copy.data(), false); token; token = tokens.Next(false)) {
        if (std::strcmp(token, "now") == 0)
            return true;
        if (std::strcmp(token, "save") != 0 && std::strcmp(token, "open") != 0)
            return false;
    }
    return false;
}

bool IsZeroVersion(const DottedVersion& version) {
    for (uint16_t part : version.parts)
        if (part != 0)
            return false;
    return true;
}

} // namespace

ActionShellParser::ActionShellParser() {
    requiredVersion.count = 4;
    Reset();
}

ActionShellParser::~ActionShellParser() {}

bool ActionShellParser::EvaluateCondition(const Stringy&) {
    return true;
}

void ActionShellParser::CommandHook(const Stringy&, uint32_t) {}

bool ActionShellParser::ArgumentHook(const Stringy&) {
    return true;
}

void ActionShellParser::Reset() {
    lineNumber = 0;
    commandId = ActionCommandId::None;
    currentKeyword = nullptr;
    downloadOrdinal = 0;
    prefetchBlockSeen = false;
    insidePrefetchBlock = false;
    commandSeen = false;
    ifStack.Clear();
}

void ActionShellParser::CountLine() {
    if (lineNumber == lastLineNumber)
        throw ScriptTooLong(lastLineNumber);
    ++lineNumber;
}

bool ActionShellParser::NextCommand(ActionScript& script) {
    commandId = ActionCommandId::None;
    if (script.IsEmpty())
        return false;
    // Blank text after the last countable line is no line; a command there is.
    const bool full = lineNumber == lastLineNumber;
    if (!full)
        ++lineNumber;
    script.TrimLeft();
    if (script.IsEmpty())
        return false;
    if (full)
        throw ScriptTooLong(lastLineNumber);

    const char* text = script.Begin();
    uint32_t length = script.Length();
    const ActionCommandRecord* record = MatchKeyword(text, length);
    if (!record) {
        uint32_t lineEnd = LineEndOf(text, 0, length);
        script.Drop(lineEnd + 1);
        throw UnknownCommand(lineNumber);
    }

    uint32_t keywordLength = static_cast<uint32_t>(std::strlen(record->keyword));
    uint32_t lineEnd = LineEndOf(text, keywordLength, length);
    uint32_t argumentStart = keywordLength;
    if (argumentStart < lineEnd && text[argumentStart] == ' ')
        ++argumentStart;
    commandId = record->id;
    argument = Stringy(text + argumentStart, lineEnd - argumentStart);
    currentKeyword = record->keyword;
    if (IsZeroVersion(requiredVersion) || DottedVersion::Less(requiredVersion, record->minimumVersion))
        requiredVersion = record->minimumVersion;

    uint32_t rest = lineEnd + 1;
    if (commandId == ActionCommandId::CreatefileUntil) {
        if (rest < length && text[lineEnd] == '\r' && text[rest] == '\n')
            ++rest;
        script.Drop(rest);
    } else {
        script.Drop(rest);
        script.TrimLeft();
    }
    return true;
}

bool ActionShellParser::NextCommand(Stringy& script) {
    ActionScript cursor(std::move(script));
    struct GiveBack {
        ActionScript& cursor;
        Stringy& script;
        ~GiveBack() { script = cursor.RestText(); }
    } giveBack{cursor, script};
    return NextCommand(cursor);
}

bool ActionShellParser::Validate(ActionScript& script, uint16_t& skippedLines, bool& collected, bool& substitutedItem,
                                 bool assumeConditionsTrue) {
    collected = false;
    substitutedItem = false;
    bool earlierCommand = commandSeen;
    if (commandId != ActionCommandId::Comment)
        commandSeen = true;

    switch (commandId) {
    case ActionCommandId::Download:
        ValidateDownload(collected);
        break;
    case ActionCommandId::DownloadAs:
        if (insidePrefetchBlock)
            throw InvalidInsidePrefetchBlock(lineNumber);
        if (prefetchBlockSeen)
            throw InvalidOutsidePrefetchBlock(lineNumber);
        if (HasRelevanceSubstitution())
            throw RelevanceSubstitutionNotAllowed(lineNumber);
        collected = true;
        break;
    case ActionCommandId::Prefetch:
        if (insidePrefetchBlock)
            throw InvalidInsidePrefetchBlock(lineNumber);
        if (prefetchBlockSeen)
            throw InvalidOutsidePrefetchBlock(lineNumber);
        collected = true;
        break;
    case ActionCommandId::BeginPrefetchBlock:
        if (prefetchBlockSeen)
            throw MultiplePrefetchBlocks(lineNumber);
        if (earlierCommand)
            throw InvalidPrefetchBlockLocation(lineNumber);
        prefetchBlockSeen = true;
        insidePrefetchBlock = true;
        break;
    case ActionCommandId::AddNohashPrefetchItem:
        if (!insidePrefetchBlock)
            throw InvalidOutsidePrefetchBlock(lineNumber);
        if (HasRelevanceSubstitution())
            throw RelevanceSubstitutionNotAllowed(lineNumber);
        collected = true;
        break;
    case ActionCommandId::AddPrefetchItem:
        if (!insidePrefetchBlock)
            throw InvalidOutsidePrefetchBlock(lineNumber);
        if (HasRelevanceSubstitution())
            substitutedItem = true;
        else
            collected = true;
        break;
    case ActionCommandId::EndPrefetchBlock:
        if (!insidePrefetchBlock)
            throw MissingBeginPrefetchBlock(lineNumber);
        insidePrefetchBlock = false;
        break;
    case ActionCommandId::CollectPrefetchItems:
    case ActionCommandId::ExecutePrefetchPlugIn:
        if (!insidePrefetchBlock)
            throw InvalidOutsidePrefetchBlock(lineNumber);
        break;
    case ActionCommandId::Comment:
    case ActionCommandId::ActionParameterQuery:
    case ActionCommandId::Parameter:
        break;
    case ActionCommandId::If:
    case ActionCommandId::Elseif:
    case ActionCommandId::Else:
    case ActionCommandId::Endif:
        ValidateConditional(assumeConditionsTrue);
        return true;
    default:
        if (insidePrefetchBlock)
            throw InvalidInsidePrefetchBlock(lineNumber);
        break;
    }

    if (EnclosingBranchActive())
        return false;
    if (commandId == ActionCommandId::CreatefileUntil)
        SkipCreateFileBody(script, skippedLines);
    return true;
}

void ActionShellParser::ValidateDownload(bool& collected) {
    if (insidePrefetchBlock)
        throw InvalidInsidePrefetchBlock(lineNumber);
    collected = true;
    if (HasNowOption(argument)) {
        collected = false;
        return;
    }
    if (prefetchBlockSeen)
        throw InvalidOutsidePrefetchBlock(lineNumber);
    if (HasRelevanceSubstitution())
        throw RelevanceSubstitutionNotAllowed(lineNumber);
}

void ActionShellParser::ValidateConditional(bool assumeConditionsTrue) {
    auto condition = [&] { return assumeConditionsTrue || EvaluateCondition(argument); };
    switch (commandId) {
    case ActionCommandId::If: {
        bool taken = EnclosingBranchActive() && condition();
        ifStack.Append(IfFrame{taken, taken, false});
        break;
    }
    case ActionCommandId::Elseif: {
        if (ifStack.IsEmpty())
            throw ElseifWithoutIf(lineNumber);
        if (ifStack.Back().elseSeen)
            throw ElseifAfterElse(lineNumber);
        bool branchTaken = ifStack.Back().branchTaken;
        ifStack.RemoveLast(1);
        if (branchTaken) {
            ifStack.Append(IfFrame{false, true, false});
        } else {
            bool taken = EnclosingBranchActive() && condition();
            ifStack.Append(IfFrame{taken, taken, false});
        }
        break;
    }
    case ActionCommandId::Else: {
        if (ifStack.IsEmpty())
            throw ElseWithoutIf(lineNumber);
        if (ifStack.Back().elseSeen)
            throw ElseAfterElse(lineNumber);
        bool branchTaken = ifStack.Back().branchTaken;
        ifStack.RemoveLast(1);
        ifStack.Append(IfFrame{!branchTaken && EnclosingBranchActive(), true, true});
        break;
    }
    default:
        if (ifStack.IsEmpty())
            throw EndifWithoutIf(lineNumber);
        ifStack.RemoveLast(1);
        break;
    }
}

bool ActionShellParser::HasRelevanceSubstitution() const {
    const char* text = argument.CStr();
    uint32_t length = argument.Length();
    bool found = false;
    uint32_t i = 0;
    while (i + 1 < length) {
        if (text[i] != '{') {
            ++i;
            continue;
        }
        if (text[i + 1] == '{') {
            i += 2;
            continue;
        }
        uint32_t j = i + 1;
        for (;;) {
            if (j >= length)
                throw RelevanceSubstitutionSyntaxError(lineNumber);
            if (text[j] == '}') {
                if (j + 1 < length && text[j + 1] == '}') {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        found = true;
        i = j + 1;
    }
    return found;
}

void ActionShellParser::SkipCreateFileBody(ActionScript& script, uint16_t& lineCounter) {
    const char* delimiter = FirstArgumentToken(true);
    if (!delimiter || *delimiter == '\0')
        throw MissingCreateFileDelimiter(lineNumber);
    const char* text = script.Begin();
    const char* end = script.End();
    size_t delimiterLength = std::strlen(delimiter);
    const char* occurrence = nullptr;
    for (const char* p = text; p + delimiterLength <= end; ++p)
        if (std::memcmp(p, delimiter, delimiterLength) == 0) {
            occurrence = p;
            break;
        }
    if (!occurrence)
        throw MissingCreateFileDelimiter(lineNumber);

    ConstData rest(text, end);
    ConstData line;
    do {
        if (!NextBodyLine(rest, line))
            throw MissingCreateFileEndDelimiter(lineNumber);
        ++lineCounter;
    } while (line.end <= occurrence);
    script.DropTo(rest.begin);
}

bool ActionShellParser::NextBodyLine(ConstData& rest, ConstData& line) {
    if (rest.IsEmpty())
        return false;
    CountLine();
    const char* p = rest.begin;
    while (p < rest.end && *p != '\r' && *p != '\n' && *p != '\0')
        ++p;
    line = ConstData(rest.begin, p);
    if (p < rest.end) {
        char first = *p++;
        if (p < rest.end && ((first == '\r' && *p == '\n') || (first == '\n' && *p == '\r')))
            ++p;
    }
    rest.begin = p;
    return true;
}

char* ActionShellParser::FirstArgumentToken(bool keepQuotes) {
    tokenText.assign(argument.CStr(), argument.CStr() + argument.Length() + 1);
    return tokenizer.First(tokenText.data(), keepQuotes);
}

char* ActionShellParser::NextArgumentToken(bool keepQuotes) {
    return tokenizer.Next(keepQuotes);
}
