#pragma once
// The size limit of a tab's text. The rich-edit control is what holds a
// tab's text, and it needs about 270 bytes of memory a character (measured
// under Wine by bench_tab_limit: 540 MB for 2,000,000 characters); answering
// a text in place holds the old and the new text in two controls at once,
// about 400 bytes a character of the answered text at the peak. In the
// program's 2 GB of addresses a tab therefore holds at most TabTextLimit
// characters, before and after answering; a larger file or answer is refused
// with a message before the control is asked to hold it, and pointed to the
// batch mode, which answers files of any size.
#include <cstddef>
#include <string>

constexpr size_t TabTextLimit = 2500000;

// Whether a text of size bytes (or characters) passes the limit.
inline bool PassesTabTextLimit(size_t size) {
    return size > TabTextLimit;
}

// The message that refuses to open the file at path, of size bytes.
std::string FileTooLargeMessage(const std::string& path, size_t size);
// The message that refuses to answer (or otherwise rewrite) the text of the
// tab named name (its file, or its caption) in place: the text would grow to
// size characters.
std::string AnswersTooLargeMessage(const std::string& name, size_t size);
