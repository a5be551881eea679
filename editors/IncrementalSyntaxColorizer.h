#pragma once
// Keeps the coloured runs of a whole editor text and, after an edit, lexes
// again only from the last run before the edit whose state is known up to the
// point where the new tokens meet the old ones.
//
// Invariant after every Recolor: the run list covers the text read through the
// stream exactly, in text order, and holds no filler run.
#include "editors/ColorRun.h"
#include "editors/SyntaxColorization.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

class IncrementalSyntaxColorizer : public TokenReceiver {
public:
    // The stream must outlive the colourizer.
    explicit IncrementalSyntaxColorizer(SeekingCharacterStream& stream) : stream(stream) {}

    // Installs the rules through their driver (null: nothing is coloured) and
    // empties the run list. The driver must outlive its use here.
    void SetDriver(ColorizationDriver* newDriver);
    bool HasDriver() const { return driver != nullptr; }
    // Empties the run list: the next Recolor lexes the whole text.
    void Clear() { runs.clear(); }

    // After an edit that replaced the characters [changeStart, changeEnd) of
    // the text as it was at the previous recolouring, with difference = new
    // length - length then: re-lexes what the edit can have changed and
    // returns the runs whose style must be applied, in character positions of
    // the new text. Without a driver nothing is coloured.
    const std::vector<ColorRun>& Recolor(int changeStart, int changeEnd, int difference);

    void Receive(const TokenClass& tokenClass, int begin, int end) override;

    // Gives every run the class of the run of the list that holds its begin
    // (the default class past the runs): the colours that restore characters
    // which were shown in another style.
    void LookUpClasses(std::vector<ColorRun>& lookedUp) const;

    // One run of the list, for tests and measurements.
    struct Run {
        int length;
        TokenClass tokenClass;
        int stateAfter;
        bool stateValid;
        // FurthestPosition when the run was received minus the run's start.
        std::uint32_t lookahead;
        // The placeholder over old text still to be lexed again.
        bool filler;
        bool operator==(const Run& other) const {
            return length == other.length && tokenClass == other.tokenClass && stateAfter == other.stateAfter &&
                   stateValid == other.stateValid && lookahead == other.lookahead && filler == other.filler;
        }
    };
    const std::list<Run>& Runs() const { return runs; }

private:
    using RunList = std::list<Run>;
    bool Merge();

    SeekingCharacterStream& stream;
    ColorizationDriver* driver = nullptr;
    RunList runs;
    RunList::iterator mergeCursor;
    std::int64_t cursorOffset = 0;
    int receivedUpTo = 0;
    RunList newRuns;
    std::vector<ColorRun> changes;
};
