#pragma once
// The breakdown lexer's word tables. All texts are lower case and every table
// is in the byte order that SortedWordTable and WordMatcher need.
#include "breakdown/BreakdownParsingAction.h"
#include "foundation/DebuggableException.h"
#include "foundation/WordTable.h"

#include <cstdint>

// The 43 keyword phrases, each stored with one trailing blank ("is not "),
// since the lexer feeds the matcher each word followed by one blank. A value
// names an entry action (BreakdownEntryAction).
const SortedWordTable& BreakdownKeywordTable();

// The 16 operators; values as in the keyword table.
const SortedWordTable& BreakdownOperatorTable();

// "a", "an", "the", compared with whole words.
const SortedWordTable& BreakdownArticleTable();

// A value that is no table entry's (such as a table's default).
class BreakdownNoSuchEntryAction : public DebuggableException {};

// The process-wide entry action that a keyword or operator table value stands
// for; texts of one meaning share one action.
const GuardParsingAction& BreakdownEntryAction(std::int32_t value);
