#pragma once
// The output tree of an action run: one root item per run, one item per
// shown notification under the item of the level above it, and a closing
// line at the end of the run. The tree keeps one item per nesting level;
// window thread only.
#include "debugger/tabs/action/ActionResultsView.h"

#include "action/ActionRunRecords.h"

#include <cstdint>
#include <functional>

class ActionResultTree {
public:
    // Entry 0 is the root; a notification's level is its depth + 1.
    static constexpr int LevelCount = 100;
    // depth + 1, at most LevelCount - 1: deeper notifications go under the
    // deepest level there is.
    static int LevelOfDepth(uint16_t depth);

    // The editor line of a script line, for the "(Line n" of the items.
    using LineTranslation = std::function<int(int scriptLine)>;

    void Attach(CTreeCtrl* control, LineTranslation translation);

    // Deletes every item and inserts the run's root item.
    void Start(bool parseOnly, bool debugging);
    // Adds the notification under its level's parent; debug events only in a
    // debug run and only when their extra value is 0. Returns the new item
    // (null when nothing was added).
    HTREEITEM Add(const ActionNotification& notification, bool debugging, bool showTime);
    // Adds the closing line of a finished run at the top level.
    void Close(bool parseOnly, bool success, bool showTime, uint64_t elapsed);
    // Expands every item that has children, depth first from the item.
    void Expand(HTREEITEM from);
    // Expands the parent of a new item when the item is its first child, so
    // that, item by item, every item with children is expanded.
    void ExpandForNewItem(HTREEITEM item);
    HTREEITEM Root() const { return levels[0]; }

private:
    HTREEITEM Insert(const CString& text, ResultImage image, HTREEITEM parent);
    // Expands the item unless it is expanded already.
    void ExpandItem(HTREEITEM item);

    CTreeCtrl* tree = nullptr;
    LineTranslation editorLine;
    // The last item of each level; an entry below deepestLevel is null or
    // the last item added at that level under the entry above it.
    HTREEITEM levels[LevelCount] = {};
    int deepestLevel = 0;
};
