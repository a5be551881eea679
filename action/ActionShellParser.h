#pragma once
// The action-script parser: takes one command at a time off the front of the
// script, recognises it by its keyword, cuts out its argument and enforces
// the structure of the language (if-blocks, the single prefetch block, the
// body of "createfile until", where relevance substitution is forbidden). It
// executes nothing; the command object derives from it and adds execution.
// Every failure is an ActionSyntaxError subclass carrying the line number at
// the moment of the error; the parser does not recover, callers end the parse.
// One thread at a time.
#include "action/ActionScript.h"
#include "action/ArgumentTokenizer.h"
#include "foundation/ConstData.h"
#include "foundation/DottedVersion.h"
#include "foundation/Stringy.h"
#include "foundation/TypedSegmentedArray.h"

#include <cstdint>
#include <vector>

// One open if-block.
struct IfFrame {
    bool active;      // the commands of the current branch run
    bool branchTaken; // a branch of this block has already been chosen
    bool elseSeen;    // the block has reached its "else"
};

class ActionShellParser {
public:
    ActionShellParser();
    ActionShellParser(const ActionShellParser&) = delete;
    ActionShellParser& operator=(const ActionShellParser&) = delete;
    virtual ~ActionShellParser();

    // The condition of "if" and "elseif"; true here. May throw; Validate lets
    // the exception pass.
    virtual bool EvaluateCondition(const Stringy& argument);
    // Hooks that every class of the system leaves at these defaults.
    virtual void CommandHook(const Stringy& argument, uint32_t commandId);
    virtual bool ArgumentHook(const Stringy& argument);
    // Line number, command id, keyword and download ordinal to 0, the block
    // flags to false and every if-block closed. The argument, the tokenizer
    // and the required version stay.
    virtual void Reset();

    // Takes the next command off the front of the script; false (command id
    // 0) when the script holds no more commands. An unknown keyword takes its
    // line off the script and throws UnknownCommand; a command past line
    // 65535 throws ScriptTooLong. Costs the command's own line.
    bool NextCommand(ActionScript& script);
    // The same for a script held as one text, which becomes its rest (a copy
    // of the rest for every command: for short scripts only).
    bool NextCommand(Stringy& script);
    // Applies the structural rules to the command NextCommand took; true
    // when it is not to be executed (a conditional, or a command in a branch
    // that does not run). collected: a download that the pre-pass gathers;
    // substitutedItem: an "add prefetch item" with relevance substitution.
    // With assumeConditionsTrue no condition is evaluated and each counts as
    // true. A skipped "createfile until" takes its body off the script and
    // adds its lines to skippedLines.
    bool Validate(ActionScript& script, uint16_t& skippedLines, bool& collected, bool& substitutedItem,
                  bool assumeConditionsTrue);
    // Whether the argument holds relevance in braces ("{{" is an escaped
    // brace, "}}" inside braces one "}"); RelevanceSubstitutionSyntaxError
    // for an opening brace without a closing one, unless it is the last byte.
    bool HasRelevanceSubstitution() const;
    // Takes the body of the current "createfile until" off the script: every
    // line up to and including the one holding the first occurrence of the
    // delimiter (the argument's first token, quotes kept). Each line adds one
    // to lineCounter and to the line number.
    void SkipCreateFileBody(ActionScript& script, uint16_t& lineCounter);
    // Takes one line off rest: up to the first CR, LF or NUL, without its
    // end (one byte, or two for CR LF and LF CR). False when rest is empty;
    // ScriptTooLong for a line past 65535.
    bool NextBodyLine(ConstData& rest, ConstData& line);

    // The argument's tokens, read from a private writable copy of it that
    // lives until the next FirstArgumentToken; null when there are no more.
    char* FirstArgumentToken(bool keepQuotes);
    char* NextArgumentToken(bool keepQuotes);

    void CountDownload() { ++downloadOrdinal; }
    // The highest minimum version of the commands matched so far.
    const DottedVersion& RequiredVersion() const { return requiredVersion; }
    uint32_t CommandId() const { return commandId; }
    // The matched keyword; null before the first match and after Reset.
    const char* CurrentKeyword() const { return currentKeyword; }
    const Stringy& Argument() const { return argument; }
    uint16_t LineNumber() const { return lineNumber; }
    uint32_t DownloadOrdinal() const { return downloadOrdinal; }
    void SetDownloadOrdinal(uint32_t ordinal) { downloadOrdinal = ordinal; }
    // The active field of the innermost open if-block; true outside any.
    bool EnclosingBranchActive() const { return ifStack.IsEmpty() || ifStack.Back().active; }

protected:
    void ClearArgument() { argument = Stringy(); }

private:
    // Raises the line number for a line that is there; ScriptTooLong past
    // the last line a 16-bit number counts.
    void CountLine();
    void ValidateConditional(bool assumeConditionsTrue);
    void ValidateDownload(bool& collected);

    uint32_t downloadOrdinal = 0;
    uint16_t lineNumber = 0;
    ArgumentTokenizer tokenizer;
    std::vector<char> tokenText; // the writable copy the tokenizer reads
    const char* currentKeyword = nullptr;
    DottedVersion requiredVersion;
    TypedSegmentedArray<IfFrame, 16> ifStack;
    bool prefetchBlockSeen = false;
    bool insidePrefetchBlock = false;
    bool commandSeen = false;
    uint32_t commandId = 0;
    Stringy argument;
};

// The parser of the download pre-pass; it changes no behaviour.
class MirrorDownloadActionParser : public ActionShellParser {
public:
    virtual void PrepassHook() {}
    virtual void PrepassItemHook(const Stringy&, uint32_t) {}
};
