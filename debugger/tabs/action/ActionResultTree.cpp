#include "debugger/tabs/action/ActionResultTree.h"

#include "framework/CTreeCtrl.h"

#include "action/ActionCommandTable.h"

#include <algorithm>

namespace {

ResultImage ImageOfDebugEvent(int32_t event) {
    switch (static_cast<DebugEvent>(event)) {
    case DebugEvent::BreakpointReached:
        return ResultImage::Breakpoint;
    case DebugEvent::Stepped:
        return ResultImage::Stepped;
    case DebugEvent::Paused:
        return ResultImage::Paused;
    case DebugEvent::Continued:
        return ResultImage::Continued;
    case DebugEvent::Stopped:
        return ResultImage::Stopped;
    }
    return ResultImage::Note;
}

} // namespace

int ActionResultTree::LevelOfDepth(uint16_t depth) {
    return std::min(static_cast<int>(depth) + 1, LevelCount - 1);
}

void ActionResultTree::Attach(CTreeCtrl* control, LineTranslation translation) {
    tree = control;
    editorLine = std::move(translation);
}

HTREEITEM ActionResultTree::Insert(const CString& text, ResultImage image, HTREEITEM parent) {
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    // Expanded from the start: an item that gets children shows them
    // without an expansion of its own, which costs the control a walk over
    // the items shown.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    insert.item.state = TVIS_EXPANDED;
    insert.item.stateMask = TVIS_EXPANDED;
    insert.item.pszText = const_cast<char*>(text.GetString());
    insert.item.iImage = static_cast<int>(image);
    insert.item.iSelectedImage = static_cast<int>(image);
    return reinterpret_cast<HTREEITEM>(tree->SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void ActionResultTree::Start(bool parseOnly, bool debugging) {
    if (!tree)
        return;
    tree->DeleteAllItems();
    std::fill(std::begin(levels), std::end(levels), nullptr);
    deepestLevel = 0;
    CString text = parseOnly ? "Parsing Action..." : "Action Execution (";
    if (!parseOnly) {
        if (!debugging)
            text += "no ";
        text += "debugging)";
    }
    levels[0] = Insert(text, ResultImage::Run, TVI_ROOT);
}

HTREEITEM ActionResultTree::Add(const ActionNotification& notification, bool debugging, bool showTime) {
    if (!tree)
        return nullptr;
    ResultImage image = ResultImage::Progress;
    switch (notification.kind) {
    case static_cast<int32_t>(NotificationKind::Progress):
        if (notification.commandId == ActionCommandId::ContinueIf ||
            (notification.commandId >= ActionCommandId::If && notification.commandId <= ActionCommandId::Endif))
            image = ResultImage::Condition;
        break;
    case static_cast<int32_t>(NotificationKind::DebugEvent):
        if (!debugging || notification.eventFlag != 0)
            return nullptr;
        image = ImageOfDebugEvent(notification.event);
        break;
    default:
        image = ResultImage::Success;
        break;
    }
    const int level = LevelOfDepth(notification.depth);
    // A level whose item is missing (a jump of several levels) hangs its
    // notifications under the deepest item above it.
    int parentLevel = level - 1;
    while (parentLevel > 0 && !levels[parentLevel])
        --parentLevel;
    HTREEITEM parent = levels[parentLevel] ? levels[parentLevel] : TVI_ROOT;
    CString text(notification.text);
    text += " (Line ";
    text.AppendFormat("%d", editorLine ? editorLine(notification.line) : notification.line);
    if (notification.kind == static_cast<int32_t>(NotificationKind::Progress) && showTime) {
        text += ", ";
        text += FormatDuration(notification.time);
    }
    text += ")";
    HTREEITEM item = Insert(text, image, parent);
    if (!item)
        return nullptr;
    levels[level] = item;
    // A deeper level's item belongs to the item this one follows: a later
    // jump of several levels hangs under this item, never under a stale one.
    std::fill(levels + level + 1, levels + std::max(deepestLevel, level) + 1, nullptr);
    deepestLevel = level;
    return item;
}

void ActionResultTree::Close(bool parseOnly, bool success, bool showTime, uint64_t elapsed) {
    if (!tree)
        return;
    CString text;
    if (success) {
        text = parseOnly ? "Parsed Successully." : "Evaluation completed.";
        if (!parseOnly && showTime) {
            text += "  Total Execution Time ( ";
            text += FormatDuration(elapsed);
            text += " )";
        }
    } else {
        text = parseOnly ? "Parsing failed!" : "Evaluation failed!  Error encountered.";
    }
    Insert(text, success ? ResultImage::Success : ResultImage::Failure, TVI_ROOT);
}

void ActionResultTree::Expand(HTREEITEM from) {
    if (!tree)
        return;
    HTREEITEM item = from;
    while (item) {
        HTREEITEM child = tree->GetChildItem(item);
        if (child) {
            ExpandItem(item);
            item = child;
            continue;
        }
        // Climb until an item has a next sibling, never above the start.
        while (item && item != from && !tree->GetNextSiblingItem(item))
            item = tree->GetNextItem(item, TVGN_PARENT);
        if (!item || item == from)
            break;
        item = tree->GetNextSiblingItem(item);
    }
}

void ActionResultTree::ExpandForNewItem(HTREEITEM item) {
    if (!tree || !item)
        return;
    HTREEITEM parent = tree->GetNextItem(item, TVGN_PARENT);
    if (parent && tree->GetChildItem(parent) == item)
        ExpandItem(parent);
}

void ActionResultTree::ExpandItem(HTREEITEM item) {
    if (!(tree->SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED))
        tree->Expand(item, TVE_EXPAND);
}
