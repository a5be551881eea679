#pragma once
// The common body of a benchmark program's main.

// Runs run(argc, argv) and returns its exit code, with standard output
// flushed; an exception leaving run is reported on standard error as
// "<program>: <description>" and gives exit code 1.
int RunBenchmark(const char* program, int (*run)(int, char**), int argc, char** argv);
