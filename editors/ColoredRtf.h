#pragma once
// A whole editor text with the colours of its runs as one rich-text document,
// for loading a coloured text into a rich-edit control at once instead of
// styling it run by run.
#include "editors/ColorRun.h"
#include "editors/TextStyle.h"

#include <string>
#include <vector>

// text is UTF-16, paragraphs ending in a carriage return, one unit per
// character position; runs are character positions in text, in text order,
// each with a style index of the scheme. Characters outside every run get
// the Default style. Every character gets face, whole-point size, bold,
// italic, text and background colour of its style and is protected. Face
// names are narrow text of codePage. Read whole into a control, the document
// gives the text as it is, a line break at its end included.
std::string ColoredRtf(const std::wstring& text, const std::vector<ColorRun>& runs, const TextStyleArray& scheme,
                       unsigned codePage);
