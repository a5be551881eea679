#pragma once
// A program folder of its own for runs of eval.exe.
#include "enginehost/tests/ProgramFolder.h"

class EvalFolder : public ProgramFolder {
public:
    explicit EvalFolder(Engine engine = StandInEngine) : ProgramFolder("eval.exe", engine) {}
};

using EvalOutcome = ProgramOutcome;
