#include "jinter/QuestionAnswer.h"

#include "jinter/DocumentFiles.h"
#include "jinter/JinterPrompter.h"
#include "jinter/JinterServices.h"
#include "jinter/JinterWindow.h"
#include "jinter/WaitCursor.h"

#include <cstdio>
#include <optional>

namespace {

const char caption[] = "Jinter";
const char processingMessage[] = "Error processing temporary file.";

void ShowMessage(JinterWindow& window, JinterPrompter& prompter, const char* text) {
    prompter.ShowMessage(window.Window(), text, caption, MB_OK);
}

// True when the temporary file was made; otherwise shows so and is false.
bool TemporaryFileMade(JinterWindow& window, JinterPrompter& prompter, const TemporaryFile& file) {
    if (file.Created())
        return true;
    ShowMessage(window, prompter, "Unable to create temp file for storing intermediate results.");
    return false;
}

// The two temporary files of a rewrite: the editor's text is saved to the
// source, the result goes to the destination. Both are deleted with the
// object.
class RewriteFiles {
public:
    // Makes the source, saves the text to it, then makes the destination;
    // false, after the message of the step that failed, when one fails.
    bool Prepare(JinterWindow& window, JinterPrompter& prompter) {
        source.emplace();
        if (!TemporaryFileMade(window, prompter, *source) || !window.SaveDocumentFile(source->Name()))
            return false;
        destination.emplace();
        return TemporaryFileMade(window, prompter, *destination);
    }
    const char* Source() const { return source->Name(); }
    const char* Destination() const { return destination->Name(); }

private:
    std::optional<TemporaryFile> source, destination;
};

void MarkModified(JinterWindow& window) {
    SendMessageA(window.Editor(), EM_SETMODIFY, TRUE, 0);
}

} // namespace

bool AskQuestions(JinterWindow& window, JinterServices& services, JinterPrompter& prompter, bool postErrors,
                  bool postTimes, bool evaluate, bool postTypes) {
    RewriteFiles files;
    if (!files.Prepare(window, prompter))
        return false;
    WaitCursor waiting;
    if (!services.ProcessJinterFile(files.Source(), files.Destination(), postErrors, postTimes, evaluate, postTypes)) {
        ShowMessage(window, prompter, processingMessage);
        return false;
    }
    if (!window.LoadDocumentFile(files.Destination()))
        return false;
    MarkModified(window);
    return true;
}

bool StripAnswers(JinterWindow& window, JinterPrompter& prompter) {
    RewriteFiles files;
    if (!files.Prepare(window, prompter))
        return false;
    WaitCursor waiting;
    std::FILE* input = std::fopen(files.Source(), "r");
    std::FILE* output = input ? std::fopen(files.Destination(), "w") : nullptr;
    if (!input || !output) {
        if (input)
            std::fclose(input);
        ShowMessage(window, prompter, "Error opening files.");
        return false;
    }
    bool stripped = StripAnswerLines(input, output);
    std::fclose(input);
    stripped = std::fclose(output) == 0 && stripped;
    if (!stripped || !window.LoadDocumentFile(files.Destination())) {
        ShowMessage(window, prompter, processingMessage);
        return false;
    }
    MarkModified(window);
    return true;
}
