#pragma once
#include "foundation/DebuggableException.h"

// Text outside the grammar of a parser. Shared by the parsers of the system,
// so it is defined once, inline.
class ParsingFailure : public DebuggableException {};
