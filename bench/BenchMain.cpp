#include "bench/BenchMain.h"

#include "foundation/WindowsError.h"

#include <cstdio>

int RunBenchmark(const char* program, int (*run)(int, char**), int argc, char** argv) {
    try {
        int code = run(argc, argv);
        std::fflush(stdout);
        return code;
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", program, DescribeCurrentException().c_str());
        return 1;
    }
}
