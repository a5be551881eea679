#pragma once
// The syntax errors of action scripts: each class carries the script line at
// which it was found and one fixed message.
#include "foundation/DebuggableException.h"

#include <cstdint>

class ActionSyntaxError : public DebuggableException {
public:
    ActionSyntaxError(uint16_t line, const char* message) : line(line), message(message) {}
    uint16_t Line() const { return line; }
    // Static text; never null.
    const char* Message() const { return message; }

private:
    uint16_t line;
    const char* message;
};

#define KVE_ACTION_SYNTAX_ERROR(name, text)                                                                            \
    class name : public ActionSyntaxError {                                                                            \
    public:                                                                                                            \
        explicit name(uint16_t line) : ActionSyntaxError(line, text) {}                                                \
    }

KVE_ACTION_SYNTAX_ERROR(UnknownCommand, "Unknown action command.");
KVE_ACTION_SYNTAX_ERROR(RelevanceSubstitutionSyntaxError, "Relevance substitution missing trailing '}'.");
KVE_ACTION_SYNTAX_ERROR(MissingCreateFileDelimiter, "Missing 'createfile until' end delimiter definition.");
KVE_ACTION_SYNTAX_ERROR(MissingCreateFileEndDelimiter, "Missing 'createfile until' end delimiter in action.");
KVE_ACTION_SYNTAX_ERROR(ElseifWithoutIf, "ElseIf encountered without If.");
KVE_ACTION_SYNTAX_ERROR(ElseifAfterElse, "Elseif encountered after Else.");
KVE_ACTION_SYNTAX_ERROR(ElseWithoutIf, "Else encountered without If.");
KVE_ACTION_SYNTAX_ERROR(ElseAfterElse, "Else encountered after Else.");
KVE_ACTION_SYNTAX_ERROR(EndifWithoutIf, "Endif encountered without If.");
KVE_ACTION_SYNTAX_ERROR(MultiplePrefetchBlocks, "Only a single begin prefetch block is allowed.");
KVE_ACTION_SYNTAX_ERROR(InvalidPrefetchBlockLocation,
                        "Only comments and blank lines are allowed before prefetch block.");
KVE_ACTION_SYNTAX_ERROR(MissingBeginPrefetchBlock, "End prefetch block found before begin prefetch block.");
KVE_ACTION_SYNTAX_ERROR(InvalidInsidePrefetchBlock, "Command invalid inside prefetch block.");
KVE_ACTION_SYNTAX_ERROR(InvalidOutsidePrefetchBlock, "Command invalid outside prefetch block.");
KVE_ACTION_SYNTAX_ERROR(RelevanceSubstitutionNotAllowed, "Relevance substitution not allowed.");
// Line numbers are 16 bits: a script reaching a line past the last one they
// can count is refused there, before any of it runs. The error carries 65535.
KVE_ACTION_SYNTAX_ERROR(ScriptTooLong, "Action script too long: the limit is 65535 lines.");

// Errors of the download pre-pass.
KVE_ACTION_SYNTAX_ERROR(DownloadNameError, "Download name is invalid.");
KVE_ACTION_SYNTAX_ERROR(PrefetchCommandSyntaxError, "Prefetch command syntax error.");
KVE_ACTION_SYNTAX_ERROR(URLArgumentMissing, "Missing required argument url=.");
KVE_ACTION_SYNTAX_ERROR(SizeArgumentMissing, "Missing required argument size=.");
KVE_ACTION_SYNTAX_ERROR(Sha1ArgumentMissing, "Missing required argument sha1=.");
KVE_ACTION_SYNTAX_ERROR(Sha1ArgumentNotAllowed, "Argument not allowed sha1=.");
KVE_ACTION_SYNTAX_ERROR(ArgumentUnrecognized, "Argument is not recognized.");
KVE_ACTION_SYNTAX_ERROR(ActionSyntaxIllegalFileNameError, "Invalid filename.");
// Any other failure of the pre-pass.
KVE_ACTION_SYNTAX_ERROR(NonSpecificSyntaxError, "Non-specific syntax error.");

// A condition whose relevance substitution failed.
KVE_ACTION_SYNTAX_ERROR(SubstitutionError, "Relevance substitution error.");
