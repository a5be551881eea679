#include "RecordingDrawer.h"

namespace {
std::string Text(const BreakdownRect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}
} // namespace

std::string RecordingDrawer::Calls(const std::string& prefix) const {
    std::string out;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            out += call + "\n";
    return out;
}

void RecordingDrawer::Record(const std::string& name, const BreakdownRect& rect, const std::string& rest) {
    calls.push_back(name + " " + Text(rect) + rest);
}

void RecordingDrawer::Release() {
    calls.push_back("Release");
}
void RecordingDrawer::CreateBackSurface(const BreakdownRect& client) {
    Record("CreateBackSurface", client);
}
void RecordingDrawer::CreateOverviewSurface(const BreakdownRect& client, const BreakdownRect& overview) {
    Record("CreateOverviewSurface", client, " " + Text(overview));
}
bool RecordingDrawer::BeginFrame() {
    calls.push_back("BeginFrame");
    return hasBackSurface;
}
void RecordingDrawer::Present() {
    calls.push_back("Present");
}
bool RecordingDrawer::BeginOverview() {
    calls.push_back("BeginOverview");
    return hasOverviewSurface;
}
void RecordingDrawer::EndOverview() {
    calls.push_back("EndOverview");
}
bool RecordingDrawer::SetScale(float newScale) {
    if (scaleFails && newScale != scaleThatWorks) {
        calls.push_back("SetScale failed " + std::to_string(newScale));
        return false;
    }
    scale = newScale;
    calls.push_back("SetScale " + std::to_string(newScale));
    return true;
}
bool RecordingDrawer::RestoreLost() {
    if (lostRestores <= 0)
        return false;
    --lostRestores;
    calls.push_back("RestoreLost");
    return true;
}
void RecordingDrawer::BlitOverview() {
    calls.push_back("BlitOverview");
}
void RecordingDrawer::DrawOverviewBorder(const BreakdownRect& rect) {
    Record("OverviewBorder", rect);
}
void RecordingDrawer::DrawViewportFrame(const BreakdownRect& rect) {
    Record("ViewportFrame", rect);
}
void RecordingDrawer::DrawMidLine(const BreakdownRect& rect) {
    Record("MidLine", rect);
}
void RecordingDrawer::DrawSelectedBox(const BreakdownRect& rect) {
    Record("SelectedBox", rect);
}
void RecordingDrawer::DrawHoverBox(const BreakdownRect& rect) {
    Record("HoverBox", rect);
}
void RecordingDrawer::DrawIndexJunction(const BreakdownRect& rect) {
    Record("IndexJunction", rect);
}
void RecordingDrawer::DrawWhoseJunction(const BreakdownRect& rect) {
    Record("WhoseJunction", rect);
}
void RecordingDrawer::DrawText(const StringPL& label, const BreakdownRect& rect, const std::vector<ColorRun>& runs) {
    Record("Text", rect, " \"" + std::string(label.CStr()) + "\" runs " + std::to_string(runs.size()));
}
void RecordingDrawer::DrawResultSummary(BreakdownResults&, const BreakdownRect& rect) {
    Record("Summary", rect);
}
void RecordingDrawer::DrawSmoothEdge(const BreakdownRect& from, const BreakdownRect& to) {
    Record("SmoothEdge", from, " " + Text(to));
}
void RecordingDrawer::DrawLeftLink(const BreakdownRect& upper, const BreakdownRect& lower) {
    Record("LeftLink", upper, " " + Text(lower));
}
void RecordingDrawer::DrawCentreLink(const BreakdownRect& upper, const BreakdownRect& lower) {
    Record("CentreLink", upper, " " + Text(lower));
}
void RecordingDrawer::DrawVerticalLine(const BreakdownRect& rect, std::int32_t y1, std::int32_t y2) {
    Record("VerticalLine", rect, " " + std::to_string(y1) + " " + std::to_string(y2));
}
void RecordingDrawer::DrawLineExtension(const BreakdownRect& rect, std::int32_t length) {
    Record("LineExtension", rect, " " + std::to_string(length));
}
std::uint32_t RecordingDrawer::MeasureText(const StringPL& label, const std::vector<ColorRun>&) {
    return CharacterWidth * label.Length();
}
