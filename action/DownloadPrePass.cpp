#include "action/DownloadPrePass.h"

#include "action/ActionCommandTable.h"
#include "action/ActionSyntaxError.h"
#include "foundation/Ascii.h"
#include "foundation/FileName.h"
#include "foundation/Numerals.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

bool EqualsNoCase(const std::string& a, const char* b) {
    return Ascii::EqualNoCase(ConstData(a.data(), a.size()), ConstData(b));
}

Stringy ToStringy(const std::string& text) {
    return Stringy(text.data(), static_cast<uint32_t>(text.size()));
}

struct KeyValue {
    std::string key;
    std::string value;
};

// Pairs key=value: blanks and tabs between pairs and around "=", the key up
// to a blank, tab or "=", the value up to the next blank or tab.
std::vector<KeyValue> ReadPairs(const std::string& text, uint16_t line) {
    std::vector<KeyValue> pairs;
    size_t i = 0;
    size_t n = text.size();
    for (;;) {
        while (i < n && IsBlankOrTab(text[i]))
            ++i;
        if (i >= n)
            return pairs;
        size_t keyStart = i;
        while (i < n && !IsBlankOrTab(text[i]) && text[i] != '=')
            ++i;
        KeyValue pair;
        pair.key = text.substr(keyStart, i - keyStart);
        while (i < n && IsBlankOrTab(text[i]))
            ++i;
        if (i >= n || text[i] != '=')
            throw ArgumentUnrecognized(line);
        ++i;
        while (i < n && IsBlankOrTab(text[i]))
            ++i;
        size_t valueStart = i;
        while (i < n && !IsBlankOrTab(text[i]))
            ++i;
        pair.value = text.substr(valueStart, i - valueStart);
        pairs.push_back(pair);
    }
}

// The item the pre-pass is filling from a collected command and the
// "continue if" commands after it.
struct PendingItem {
    PendingItem() { Empty(false); }
    void Empty(bool branchActive) {
        name = Stringy();
        hashText = "sha1:null";
        sizeText = "size:null";
        url = Stringy();
        marked = branchActive;
        stated = false;
    }

    Stringy name;
    Stringy hashText;
    Stringy sizeText;
    Stringy url;
    bool marked = false;
    bool stated = false; // size and hash from the collected command itself
    uint16_t line = 0;   // of the command that named the file
    bool hashPending = false;
    bool sizePending = false;
};

class PrePassRun {
public:
    PrePassRun(MirrorDownloadActionParser& parser, DownloadItemList& items) : parser(parser), items(items) {}

    void Collect(ActionScript& script, bool& hasItems, bool assumeConditionsTrue);

private:
    void AddPending() {
        if (pending.url.Length() == 0)
            return;
        ValidateDownloadName(pending.name, pending.line);
        ValidateSizeText(pending.sizeText, pending.line);
        items.Add(pending.url, pending.sizeText, pending.hashText, pending.name, pending.marked, pending.stated);
        pending.url = Stringy();
    }
    void CollectCommand();
    void ReadDownloadAs();
    void ReadPrefetch();
    void ReadDownload();
    void ReadNohashItem();
    void ReadPrefetchItems();
    void ReadContinueIf();

    MirrorDownloadActionParser& parser;
    DownloadItemList& items;
    PendingItem pending;
};

void PrePassRun::Collect(ActionScript& script, bool& hasItems, bool assumeConditionsTrue) {
    while (parser.NextCommand(script)) {
        uint16_t skippedLines = 0;
        bool collected = false;
        bool substitutedItem = false;
        bool skipped = parser.Validate(script, skippedLines, collected, substitutedItem, assumeConditionsTrue);
        uint32_t id = parser.CommandId();
        if (collected) {
            hasItems = true;
            CollectCommand();
        } else if (substitutedItem) {
            hasItems = true;
        } else if (id == ActionCommandId::ContinueIf && (pending.hashPending || pending.sizePending)) {
            ReadContinueIf();
        } else if (id == ActionCommandId::Parameter && !skipped && !assumeConditionsTrue) {
            parser.PrepassHook();
        } else if (id == ActionCommandId::CreatefileUntil && !skipped) {
            uint16_t bodyLines = 0;
            parser.SkipCreateFileBody(script, bodyLines);
        }
    }
    AddPending();
    items.SetPrePassDone();
}

void PrePassRun::CollectCommand() {
    AddPending();
    pending.Empty(parser.EnclosingBranchActive());
    pending.line = parser.LineNumber();
    pending.hashPending = true;
    pending.sizePending = true;
    switch (parser.CommandId()) {
    case ActionCommandId::DownloadAs:
        ReadDownloadAs();
        break;
    case ActionCommandId::Prefetch:
        ReadPrefetch();
        break;
    case ActionCommandId::Download:
        ReadDownload();
        break;
    case ActionCommandId::AddNohashPrefetchItem:
        ReadNohashItem();
        break;
    case ActionCommandId::AddPrefetchItem:
        ReadPrefetchItems();
        break;
    default:
        break;
    }
}

void PrePassRun::ReadDownloadAs() {
    const char* name = parser.FirstArgumentToken(false);
    const char* url = name ? parser.NextArgumentToken(false) : nullptr;
    pending.name = name;
    pending.url = url;
}

void PrePassRun::ReadPrefetch() {
    const char* tokens[4] = {};
    tokens[0] = parser.FirstArgumentToken(false);
    for (int i = 1; i < 4 && tokens[i - 1]; ++i)
        tokens[i] = parser.NextArgumentToken(false);
    if (!tokens[3])
        throw PrefetchCommandSyntaxError(parser.LineNumber());
    pending.name = tokens[0];
    pending.hashText = tokens[1];
    pending.sizeText = tokens[2];
    pending.url = tokens[3];
    pending.stated = true;
    AddPending();
}

void PrePassRun::ReadDownload() {
    const char* token = parser.FirstArgumentToken(false);
    while (token && (std::strcmp(token, "save") == 0 || std::strcmp(token, "open") == 0))
        token = parser.NextArgumentToken(false);
    pending.url = token;
}

void PrePassRun::ReadNohashItem() {
    uint16_t line = parser.LineNumber();
    Stringy name, size, url;
    for (const KeyValue& pair : ReadPairs(parser.Argument().CStr(), line)) {
        if (EqualsNoCase(pair.key, "name"))
            name = ToStringy(pair.value);
        else if (EqualsNoCase(pair.key, "size"))
            size = ToStringy(pair.value);
        else if (EqualsNoCase(pair.key, "url"))
            url = ToStringy(pair.value);
        else if (EqualsNoCase(pair.key, "sha1"))
            throw Sha1ArgumentNotAllowed(line);
        else
            throw ArgumentUnrecognized(line);
    }
    if (url.Length() == 0)
        throw URLArgumentMissing(line);
    ValidateDownloadName(name, line);
    ValidateSizeText(size, line);
    items.Add(url, size, Stringy(), name, pending.marked, true);
}

void PrePassRun::ReadPrefetchItems() {
    uint16_t line = parser.LineNumber();
    Stringy argument = parser.Argument();
    argument.Trim();
    std::string text(argument.CStr(), argument.Length());
    std::vector<std::string> texts;
    size_t start = 0;
    for (size_t semicolon = text.find(';'); semicolon != std::string::npos; semicolon = text.find(';', start)) {
        std::string item = text.substr(start, semicolon - start);
        while (!item.empty() && IsBlankOrTab(item.back()))
            item.pop_back();
        texts.push_back(item);
        start = semicolon + 1;
    }
    if (start < text.size())
        texts.push_back(text.substr(start));

    for (const std::string& item : texts) {
        std::string name, sha1, size, url;
        for (const KeyValue& pair : ReadPairs(item, line)) {
            if (EqualsNoCase(pair.key, "name"))
                name = pair.value;
            else if (EqualsNoCase(pair.key, "sha1"))
                sha1 = pair.value;
            else if (EqualsNoCase(pair.key, "size"))
                size = pair.value;
            else if (EqualsNoCase(pair.key, "url"))
                url = pair.value;
        }
        if (url.empty())
            throw URLArgumentMissing(line);
        if (size.empty())
            throw SizeArgumentMissing(line);
        if (sha1.empty())
            throw Sha1ArgumentMissing(line);
        ValidateDownloadName(ToStringy(name), line);
        uint64_t number = 0;
        if (!ParseDecimal(ConstData(size.data(), size.size()), number))
            throw PrefetchCommandSyntaxError(line);
        items.Add(ToStringy(url), ToStringy(size), ToStringy("sha1:" + sha1), ToStringy(name), pending.marked, true);
    }
}

void PrePassRun::ReadContinueIf() {
    enum class Expecting { Keyword, HashOperator, SizeOperator, HashValue, SizeValue };
    Expecting expecting = Expecting::Keyword;
    for (const char* token = parser.FirstArgumentToken(false); token && (pending.hashPending || pending.sizePending);
         token = parser.NextArgumentToken(false)) {
        while (*token == '{' || *token == '(')
            ++token;
        std::string word = token;
        if (expecting == Expecting::HashValue || expecting == Expecting::SizeValue) {
            while (!word.empty() && (word.back() == ')' || word.back() == '}'))
                word.pop_back();
            if (expecting == Expecting::HashValue) {
                pending.hashText = ToStringy("sha1:" + word);
                pending.hashPending = false;
            } else {
                pending.sizeText = ToStringy("size:" + word);
                pending.sizePending = false;
            }
            expecting = Expecting::Keyword;
        } else if (EqualsNoCase(word, "sha1")) {
            pending.hashText = "sha1:";
            expecting = Expecting::HashOperator;
        } else if (EqualsNoCase(word, "size")) {
            expecting = Expecting::SizeOperator;
        } else if (expecting != Expecting::Keyword &&
                   (word == "=" || EqualsNoCase(word, "is") || EqualsNoCase(word, "equals"))) {
            expecting = expecting == Expecting::HashOperator ? Expecting::HashValue : Expecting::SizeValue;
        }
    }
}

} // namespace

void ValidateDownloadName(const Stringy& name, uint16_t line) {
    if (name.Length() == 0)
        return;
    if (name.At(0) == '.')
        throw DownloadNameError(line);
    for (uint32_t i = 0; i < name.Length(); ++i) {
        char c = name.At(i);
        if (!Ascii::IdentifierCharacters().Contains(c) && c != '.' && c != '-')
            throw DownloadNameError(line);
    }
}

void ValidateSizeText(const Stringy& sizeText, uint16_t line) {
    if (sizeText.Length() == 0 || std::strcmp(sizeText.CStr(), "size:null") == 0)
        return;
    const char* digits = sizeText.CStr();
    if (std::strncmp(digits, "size:", 5) == 0)
        digits += 5;
    uint64_t number = 0;
    if (!ParseDecimal(ConstData(digits), number))
        throw PrefetchCommandSyntaxError(line);
}

bool PrePass(MirrorDownloadActionParser& parser, ActionScript script, DownloadItemList& items, DottedVersion& version,
             bool& hasItems, bool assumeConditionsTrue) {
    items.Clear();
    hasItems = false;
    PrePassRun run(parser, items);
    try {
        run.Collect(script, hasItems, assumeConditionsTrue);
    } catch (const ActionSyntaxError&) {
        throw;
    } catch (const IllegalFileName&) {
        throw ActionSyntaxIllegalFileNameError(parser.LineNumber());
    } catch (...) {
        throw NonSpecificSyntaxError(parser.LineNumber());
    }
    version = parser.RequiredVersion();
    return items.Count() > 0;
}
