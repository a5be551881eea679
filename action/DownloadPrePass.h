#pragma once
// The download pre-pass: the whole script parsed once, executing nothing, to
// reject its syntax errors and collect every download it will make, with the
// expected size and hash that a following "continue if" gives a plain
// download. Commands of every branch are looked at. Only a size and hash that
// the collecting command states itself mark the item "stated": a value read
// from a condition is recorded but never refuses the fetched file. An error
// about a download's name or size carries the line of the command that named
// the file.
#include "action/ActionShellParser.h"
#include "action/DownloadItemList.h"
#include "foundation/DottedVersion.h"
#include "foundation/Stringy.h"

// Fills the list from the script (a copy; the caller's stays); true when it
// holds at least one item. version receives the parser's required version,
// hasItems whether any collected command was seen. Every failure is an
// ActionSyntaxError subclass with the parser's line; the list then holds the
// items collected before it.
bool PrePass(MirrorDownloadActionParser& parser, ActionScript script, DownloadItemList& items, DottedVersion& version,
             bool& hasItems, bool assumeConditionsTrue);

// Empty passes; a name beginning with "." or holding a byte other than
// letters, digits, "_", "." and "-" throws DownloadNameError.
void ValidateDownloadName(const Stringy& name, uint16_t line);
// Empty and "size:null" pass; otherwise the text after an optional "size:"
// must be a plain decimal number, else PrefetchCommandSyntaxError.
void ValidateSizeText(const Stringy& sizeText, uint16_t line);
