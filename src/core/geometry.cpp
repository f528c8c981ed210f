/*
 * Splits an area into non-overlapping rectangles around holes: the holes' top and bottom edges cut
 * it into horizontal bands, and each band keeps the spans left of, between and right of the holes
 * that cover its full height.
 */
#include "core/geometry.h"

#include <algorithm>

std::vector<ScreenRect> rectsAround(const ScreenRect& area, const std::vector<ScreenRect>& holes) {
    // Bands between the holes' top and bottom edges; in each band, the runs
    // of the area between the holes that cross it.
    std::vector<int> edges = {area.y, area.y + area.h};
    for (const ScreenRect& hole : holes) {
        if (hole.w <= 0 || hole.h <= 0) continue;
        // Clamping keeps bands inside the area; holes wholly outside it add only the area's own
        // edges.
        edges.push_back(std::clamp(hole.y, area.y, area.y + area.h));
        edges.push_back(std::clamp(hole.y + hole.h, area.y, area.y + area.h));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<ScreenRect> around;
    for (size_t b = 0; b + 1 < edges.size(); ++b) {
        const int top = edges[b];
        const int bottom = edges[b + 1];
        std::vector<std::pair<int, int>> cut;
        for (const ScreenRect& hole : holes) {
            if (hole.w > 0 && hole.y <= top && hole.y + hole.h >= bottom) cut.push_back({hole.x, hole.x + hole.w});
        }
        std::sort(cut.begin(), cut.end());
        int x = area.x;
        for (const auto& [from, to] : cut) {
            const int end = std::min(from, area.x + area.w);
            if (end > x) around.push_back({x, top, end - x, bottom - top});
            // Taking the max stops overlapping holes from moving the left edge back.
            x = std::max(x, to);
        }
        if (area.x + area.w > x) around.push_back({x, top, area.x + area.w - x, bottom - top});
    }
    return around;
}
