#pragma once
// Colouring whole texts for the tests, and a readable form of the runs.
#include "editors/ColorRun.h"
#include "editors/IncrementalSyntaxColorizer.h"
#include "editors/TextCharacterStream.h"

#include <string>
#include <vector>

// The runs of a fresh colouring of the whole text, in character positions.
inline std::vector<ColorRun> ColorWholeText(SyntaxColorization& rules, const std::string& text) {
    TextCharacterStream stream(text);
    ColorizationDriver driver(rules);
    IncrementalSyntaxColorizer colorizer(stream);
    colorizer.SetDriver(&driver);
    return colorizer.Recolor(0, 0, static_cast<int>(text.size()));
}

// The style of every character as the runs set it; -1 where none did.
inline std::vector<int> StylesOf(const std::vector<ColorRun>& runs, std::size_t length) {
    std::vector<int> styles(length, -1);
    for (const ColorRun& run : runs)
        for (int i = run.begin; i < run.end && i < static_cast<int>(length); ++i)
            styles[static_cast<std::size_t>(i)] = run.style;
    return styles;
}

// The runs that are not {0, 27}, as "text=style/kind" joined by " | "; runs
// are byte ranges of text.
inline std::string DescribeTokens(const std::string& text, const std::vector<ColorRun>& runs) {
    std::string description;
    for (const ColorRun& run : runs) {
        if (run.style == 0 && run.kind == 27)
            continue;
        if (!description.empty())
            description += " | ";
        description += text.substr(static_cast<std::size_t>(run.begin), static_cast<std::size_t>(run.end - run.begin));
        description += "=" + std::to_string(run.style) + "/" + std::to_string(run.kind);
    }
    return description;
}
