#pragma once
// A byte stream whose content does not have the form its reader expects.
#include "foundation/DebuggableException.h"

class FormatError : public DebuggableException {};
