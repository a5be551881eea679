#pragma once
// What the breakdown graph view tells the view that lists a node's results:
// the node clicked in the graph, the root object of a new expression, and a
// request to list the selected node again once its results arrived.
class BreakdownObject;

class BreakdownSelectionCallback {
public:
    // Null clears the list.
    virtual void SelectNode(BreakdownObject* object) = 0;
    virtual void SetRoot(BreakdownObject* object) = 0;
    virtual BreakdownObject* SelectedNode() = 0;
    virtual void RefreshSelection() = 0;

protected:
    ~BreakdownSelectionCallback() = default;
};
