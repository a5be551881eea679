// The eval console program.
#include "eval/EvalProgram.h"
#include "foundation/ExceptionGlobals.h"

int main(int argc, char* argv[]) {
    PrepareThreadExceptionState();
    return EvalMain(argc, argv);
}
