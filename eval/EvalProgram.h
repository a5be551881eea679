#pragma once
// The console program eval: evaluates a question file (the default) or a
// compliance document ("EvalXML") through the engine of the program folder's
// "KVELib" and tells the outcome in its exit code. Nothing is written to
// standard output; every message goes to standard error.
//
// Exit codes: 0 success (in compliance mode: every result "True"); -1 wrong
// argument count (usage text) or the crypto library failed to start in the
// selected FIPS mode (silent); -2 the engine was not found or did not bind
// (the loader's messages); -3 the question file failed ("evaluate
// failure"); -4 some compliance result not "True"; -5 an exception ended the
// run ("\nError: " and its text for a std::exception, else "Unhandled
// exception").

// Writes a loader message and "\n" to standard error; null is ignored.
void ReportToStandardError(const char* text);

// The program: argv[1] the source, argv[2] the destination, up to four words
// "EvalXML", "Times", "Types" (any case; other words are ignored). Returns
// the exit code.
int EvalMain(int argc, char* argv[]);
