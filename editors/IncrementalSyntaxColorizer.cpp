#include "editors/IncrementalSyntaxColorizer.h"

namespace {
constexpr std::uint32_t FillerLookahead = 0xFFFFFFFFu;
}

void IncrementalSyntaxColorizer::SetDriver(ColorizationDriver* newDriver) {
    driver = newDriver;
    runs.clear();
}

void IncrementalSyntaxColorizer::Receive(const TokenClass& tokenClass, int begin, int end) {
    int furthest = stream.FurthestPosition();
    if (begin > receivedUpTo)
        newRuns.push_back(Run{begin - receivedUpTo, DefaultTokenClass, 0, false,
                              static_cast<std::uint32_t>(furthest - receivedUpTo), false});
    newRuns.push_back(Run{end - begin, tokenClass, 0, false, static_cast<std::uint32_t>(furthest - begin), false});
    receivedUpTo = end;
}

const std::vector<ColorRun>& IncrementalSyntaxColorizer::Recolor(int changeStart, int changeEnd, int difference) {
    changes.clear();
    if (!driver)
        return changes;

    // The first run to keep: the one after the run that holds changeEnd.
    RunList::iterator keep = runs.end();
    std::int64_t keepStart = 0;
    for (RunList::iterator run = runs.begin(); run != runs.end(); ++run) {
        std::int64_t end = keepStart + run->length;
        if (keepStart <= changeEnd && changeEnd < end) {
            keep = std::next(run);
            keepStart = end;
            break;
        }
        keepStart = end;
    }

    // The restart run: the last run with a known state among those whose
    // look-ahead ended before the change.
    RunList::iterator restart = runs.end();
    std::int64_t restartStart = 0;
    {
        std::int64_t start = 0;
        for (RunList::iterator run = runs.begin(); run != runs.end(); ++run) {
            if (start + static_cast<std::int64_t>(run->lookahead) >= changeStart)
                break;
            restart = run;
            restartStart = start;
            start += run->length;
        }
        if (restart != runs.end()) {
            while (!restart->stateValid && restart != runs.begin()) {
                --restart;
                restartStart -= restart->length;
            }
            if (!restart->stateValid)
                restart = runs.end();
        }
    }

    std::int64_t restartPosition = 0;
    RunList::iterator erased = runs.begin();
    if (restart == runs.end()) {
        driver->state = driver->Rules().InitialState();
    } else {
        restartPosition = restartStart + restart->length;
        driver->state = restart->stateAfter;
        erased = std::next(restart);
    }
    runs.erase(erased, keep);

    std::int64_t fillerLength = keepStart + difference - restartPosition;
    if (fillerLength > 0) {
        mergeCursor =
            runs.insert(keep, Run{static_cast<int>(fillerLength), DefaultTokenClass, 0, false, FillerLookahead, true});
    } else {
        // Only when no run holds changeEnd, so keep is the end of the list.
        mergeCursor = keep;
    }
    cursorOffset = restartPosition;

    stream.Rewind();
    receivedUpTo = static_cast<int>(restartPosition);
    if (!stream.AtEnd())
        stream.Seek(receivedUpTo);
    while (!stream.AtEnd()) {
        newRuns.clear();
        driver->Step(*this, stream);
        if (Merge())
            return changes;
    }
    if (stream.Position() > receivedUpTo) {
        newRuns.clear();
        Receive(DefaultTokenClass, receivedUpTo, stream.Position());
        if (Merge())
            return changes;
    }
    runs.erase(mergeCursor, runs.end());
    return changes;
}

bool IncrementalSyntaxColorizer::Merge() {
    if (newRuns.empty())
        return false;
    newRuns.back().stateValid = true;
    newRuns.back().stateAfter = driver->state;
    for (const Run& run : newRuns) {
        if (mergeCursor != runs.end() && *mergeCursor == run && run.stateValid)
            return true;
        changes.push_back(ColorRun{run.tokenClass.style, run.tokenClass.kind, static_cast<int>(cursorOffset),
                                   static_cast<int>(cursorOffset + run.length)});
        runs.insert(mergeCursor, run);
        std::int64_t end = cursorOffset + run.length;
        while (mergeCursor != runs.end() && cursorOffset + mergeCursor->length <= end) {
            cursorOffset += mergeCursor->length;
            mergeCursor = runs.erase(mergeCursor);
        }
        if (mergeCursor != runs.end())
            mergeCursor->length -= static_cast<int>(end - cursorOffset);
        // The cursor run, or the end of the list, now starts where the new run ends.
        cursorOffset = end;
    }
    return false;
}

void IncrementalSyntaxColorizer::LookUpClasses(std::vector<ColorRun>& lookedUp) const {
    std::vector<ColorRun*> order;
    for (ColorRun& run : lookedUp)
        order.push_back(&run);
    std::sort(order.begin(), order.end(), [](const ColorRun* a, const ColorRun* b) { return a->begin < b->begin; });
    RunList::const_iterator run = runs.begin();
    std::int64_t start = 0;
    for (ColorRun* wanted : order) {
        while (run != runs.end() && start + run->length <= wanted->begin) {
            start += run->length;
            ++run;
        }
        TokenClass found = run != runs.end() && start <= wanted->begin ? run->tokenClass : DefaultTokenClass;
        wanted->style = found.style;
        wanted->kind = found.kind;
    }
}
