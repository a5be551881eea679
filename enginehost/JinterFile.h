#pragma once
// The question-file pipeline: a question file evaluated through the engine
// and written again with fresh answers.
//
// Runs on the calling thread without the engine lock.
#include <string>

// Reads the source question file, evaluates every question and writes the
// answered file to the destination. The source is opened before anything is
// written, and the answers go to a temporary file beside the destination that
// replaces it only when the whole run has completed, so a failed run leaves
// the destination as it was and a source may be its own destination. True
// when the whole file was processed; false when anything failed after the
// evaluation context was made. A failure to make the context or to start the
// usage data and process table passes to the caller.
bool ProcessJinterFile(const char* sourcePath, const char* destinationPath, bool showErrors, bool showTimes,
                       bool evaluate, bool showTypes);
// The same; a failure's reason (the error's own text, which names the file it
// concerns) goes to reason, which is emptied first.
bool ProcessJinterFile(const char* sourcePath, const char* destinationPath, bool showErrors, bool showTimes,
                       bool evaluate, bool showTypes, std::string& reason);
