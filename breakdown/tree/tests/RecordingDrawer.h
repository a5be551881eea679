#pragma once
// A drawer that records every call as a line of text and answers the
// measuring operations with fixed metrics: 7 pixels a byte, lines 15 high.
#include "breakdown/tree/BreakdownDrawerInterface.h"

#include <string>
#include <vector>

class RecordingDrawer : public BreakdownDrawerInterface {
public:
    static constexpr std::uint32_t CharacterWidth = 7;
    static constexpr std::uint32_t Height = 15;

    std::vector<std::string> calls;
    bool hasBackSurface = true;
    bool hasOverviewSurface = true;
    float scale = 1.0f;
    // SetScale fails (for every scale but this one, when it is set).
    bool scaleFails = false;
    float scaleThatWorks = -1.0f;
    // RestoreLost answers true this many times, recording "RestoreLost".
    int lostRestores = 0;

    // The recorded lines that start with prefix, joined by new lines.
    std::string Calls(const std::string& prefix = "") const;
    void Clear() { calls.clear(); }

    void Release() override;
    void CreateBackSurface(const BreakdownRect& client) override;
    void CreateOverviewSurface(const BreakdownRect& client, const BreakdownRect& overview) override;
    bool BeginFrame() override;
    void Present() override;
    bool BeginOverview() override;
    void EndOverview() override;
    bool SetScale(float newScale) override;
    bool RestoreLost() override;
    void BlitOverview() override;
    void DrawOverviewBorder(const BreakdownRect& rect) override;
    void DrawViewportFrame(const BreakdownRect& rect) override;
    void DrawMidLine(const BreakdownRect& rect) override;
    void DrawSelectedBox(const BreakdownRect& rect) override;
    void DrawHoverBox(const BreakdownRect& rect) override;
    void DrawIndexJunction(const BreakdownRect& rect) override;
    void DrawWhoseJunction(const BreakdownRect& rect) override;
    void DrawText(const StringPL& label, const BreakdownRect& rect, const std::vector<ColorRun>& runs) override;
    void DrawResultSummary(BreakdownResults& results, const BreakdownRect& rect) override;
    void DrawSmoothEdge(const BreakdownRect& from, const BreakdownRect& to) override;
    void DrawLeftLink(const BreakdownRect& upper, const BreakdownRect& lower) override;
    void DrawCentreLink(const BreakdownRect& upper, const BreakdownRect& lower) override;
    void DrawVerticalLine(const BreakdownRect& rect, std::int32_t y1, std::int32_t y2) override;
    void DrawLineExtension(const BreakdownRect& rect, std::int32_t length) override;
    std::uint32_t MeasureText(const StringPL& label, const std::vector<ColorRun>& runs) override;
    std::uint32_t LineHeight() override { return Height; }

private:
    void Record(const std::string& name, const BreakdownRect& rect, const std::string& rest = "");
};
