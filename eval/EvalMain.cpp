// The eval console program.
#include "eval/EvalProgram.h"

int main(int argc, char* argv[]) {
    return EvalMain(argc, argv);
}
