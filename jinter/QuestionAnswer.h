#pragma once
// The two commands that rewrite the document through temporary files: the
// editor's text is saved to one, the result written to another and loaded
// back, and the document then counts as modified. Both delete their
// temporary files and leave the document as it was when they fail.
class JinterPrompter;
class JinterServices;
class JinterWindow;

// Question/Answer: the document replaced by the question-file pipeline's
// answered text. Shows "Error processing temporary file." when the pipeline
// fails.
bool AskQuestions(JinterWindow& window, JinterServices& services, JinterPrompter& prompter, bool postErrors,
                  bool postTimes, bool evaluate, bool postTypes);
// Strip Answers: keeps only the question and "x-relevant-when:" lines.
bool StripAnswers(JinterWindow& window, JinterPrompter& prompter);
