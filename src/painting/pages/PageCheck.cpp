/*
 * Checks a laid-out page and describes each kind of fault in text. The constructor sorts pixels
 * into line and paper, measures every pixel's distance to the nearest line, groups paper into
 * connected areas and keeps those wide enough for a finger. Run then makes five checks that read
 * these tables and add to one shared list of faults; none depends on another's result, so their
 * order only sets the order of the report.
 */
#include "painting/pages/PageCheck.h"

#include "painting/pages/ConnectedAreas.h"
#include "painting/pages/NearestSites.h"
#include "painting/pages/PageBuilder.h"
#include "painting/pages/RegionExtractor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace tintwell {

namespace {

// Ink from this value up is line; anything fainter is treated as paper.
constexpr std::uint8_t LineInk = 128;
// Ties and rounding at a line's middle may put a pixel one step to either side.
constexpr double MiddleTolerance = 1.5;
// In pixels: with a minimum of 7.5, only a part narrower than 6.5 is reported.
constexpr float WidthTolerance = 1;

class Checker {
public:
    Checker(const PageLayout& page, const PageCheckOptions& options)
        : page(page), width(page.width), height(page.height),
          count(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        // A gap of 0 is a valid setting, so only a negative one means the default, whereas a
        // minimum width of 0 does mean the default.
        const float gap = options.gapWidth < 0 ? DefaultGapWidth(width, height) : options.gapWidth;
        minWidth = options.minWidth > 0 ? options.minWidth : FingerWidthPixels(page.pixelsPerUnit);
        // Squared radii, (width / 2)², to compare directly with the squared distances in toLine: a
        // width of 7.5 gives 14.0625.
        gapRadius2 = double(gap) * gap / 4;
        fingerRadius2 = double(minWidth) * minWidth / 4;
        std::vector<std::uint8_t> line(count);
        for (std::size_t p = 0; p < count; ++p)
            line[p] = page.ink[p] >= LineInk;
        // On a page without any line every distance is Far, so all of it passes the width test as
        // one area.
        toLine = NearestSites::Of(line, width, height).squaredDistance;
        // Paper in areas too narrow for a finger counts as line.
        std::vector<std::uint8_t> paper(count);
        for (std::size_t p = 0; p < count; ++p)
            paper[p] = !line[p];
        areas = ConnectedAreas::Of(paper, width, height);
        // One pixel at least a finger's radius from every line is enough to mark its whole area as
        // wide.
        std::vector<std::uint8_t> wide(static_cast<std::size_t>(areas.count), 0);
        for (std::size_t p = 0; p < count; ++p)
            if (paper[p] && toLine[p] >= fingerRadius2)
                wide[static_cast<std::size_t>(areas.area[p])] = 1;
        areaPaper.assign(count, 0);
        // Paper is tested first, so the area index is used only for pixels that were grouped into
        // areas.
        for (std::size_t p = 0; p < count; ++p)
            areaPaper[p] = paper[p] && wide[static_cast<std::size_t>(areas.area[p])];
    }

    // Meant to run once per Checker: the faults add up and are not cleared.
    std::vector<std::string> Run() {
        Coverage();
        StaysInItsArea();
        StopsAtTheLinesMiddle();
        ClosedAreasArePaintable();
        HoldsAFinger();
        return faults;
    }

private:
    // The part must be a real index; callers skip negative values first.
    std::string Name(std::int32_t part) const { return page.parts[static_cast<std::size_t>(part)]; }
    std::string At(std::size_t p) const {
        return "(" + std::to_string(p % static_cast<std::size_t>(width)) + ", " +
               std::to_string(p / static_cast<std::size_t>(width)) + ")";
    }
    std::int32_t Part(std::size_t p) const { return page.part[p]; }

    void Coverage() {
        for (const std::int32_t kind : {PageLayout::NoPart, PageLayout::SeveralParts}) {
            std::size_t first = count, n = 0;
            // n++ is reached only on a match, so n counts all matches while first keeps the lowest
            // index.
            for (std::size_t p = 0; p < count; ++p)
                if (Part(p) == kind && n++ == 0)
                    first = p;
            if (n)
                faults.push_back(std::to_string(n) + " page pixels belong to " +
                                 (kind == PageLayout::NoPart ? "no part" : "several parts") +
                                 ", the first at " + At(first));
        }
    }

    // A part's first pixel on wide paper fixes its area; a later one in a different area is a
    // fault, reported once for each part.
    void StaysInItsArea() {
        std::map<std::int32_t, std::int32_t> areaOf;
        std::set<std::int32_t> reported;
        for (std::size_t p = 0; p < count; ++p) {
            if (!areaPaper[p] || Part(p) < 0)
                continue;
            const auto [it, fresh] = areaOf.emplace(Part(p), areas.area[p]);
            if (!fresh && it->second != areas.area[p] && reported.insert(Part(p)).second)
                faults.push_back(Name(Part(p)) + " reaches past a line into another area at " + At(p));
        }
    }

    // A pixel off the wide paper should belong to the part that owns the nearest wide paper. If it
    // does not, it still passes when its own part has paper nearly as close, which allows for ties
    // at the middle.
    void StopsAtTheLinesMiddle() {
        const NearestSites nearest = NearestSites::Of(areaPaper, width, height);
        std::map<std::int32_t, std::pair<std::size_t, std::size_t>> past; // part: first pixel, count
        for (std::size_t p = 0; p < count; ++p) {
            const std::int32_t part = Part(p);
            if (areaPaper[p] || part < 0 || nearest.site[p] < 0 ||
                Part(static_cast<std::size_t>(nearest.site[p])) == part)
                continue;
            // With the nearest paper 3 pixels away, own paper within 4.5 is accepted.
            if (!OwnPaperWithin(p, part, std::sqrt(double(nearest.squaredDistance[p])) + MiddleTolerance)) {
                // try_emplace keeps an existing entry, so the first pixel stays while the count
                // grows.
                auto& [first, n] = past.try_emplace(part, p, 0).first->second;
                ++n;
            }
        }
        for (const auto& [part, where] : past)
            faults.push_back(Name(part) + " reaches past the middle of a line at " + At(where.first) + " (" +
                             std::to_string(where.second) + " pixels)");
    }

    bool OwnPaperWithin(std::size_t p, std::int32_t part, double radius) const {
        const int px = static_cast<int>(p % static_cast<std::size_t>(width)),
                  py = static_cast<int>(p / static_cast<std::size_t>(width));
        // Searches the square round the pixel, clipped to the page; hypot then drops the corners
        // outside the circle.
        const int r = static_cast<int>(std::ceil(radius));
        for (int y = std::max(0, py - r); y <= std::min(height - 1, py + r); ++y)
            for (int x = std::max(0, px - r); x <= std::min(width - 1, px + r); ++x) {
                const std::size_t q = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x);
                if (areaPaper[q] && Part(q) == part && std::hypot(x - px, y - py) <= radius)
                    return true;
            }
        return false;
    }

    // A core is a connected set of pixels far enough from the lines that neither a closable gap
    // nor a narrow passage links it to the next. Each core should have one owner, and a part
    // should own at most one tall core.
    void ClosedAreasArePaintable() {
        std::vector<std::uint8_t> core(count);
        // With a gap of 20 and a finger of 7.5, a core pixel needs a squared distance above 100,
        // which already covers the finger's 14.06.
        for (std::size_t p = 0; p < count; ++p)
            core[p] = areaPaper[p] && toLine[p] > gapRadius2 && toLine[p] >= fingerRadius2;
        const ConnectedAreas cores = ConnectedAreas::Of(core, width, height);
        std::vector<std::int32_t> partOf(static_cast<std::size_t>(cores.count), PageLayout::NoPart);
        std::vector<std::uint8_t> reported(static_cast<std::size_t>(cores.count), 0);
        for (std::size_t p = 0; p < count; ++p) {
            if (!core[p] || Part(p) < 0)
                continue;
            // A reference, so the first part met in a core is stored as its owner for the count of
            // closed areas further down.
            std::int32_t& owner = partOf[static_cast<std::size_t>(cores.area[p])];
            if (owner == PageLayout::NoPart)
                owner = Part(p);
            else if (owner != Part(p) && !reported[static_cast<std::size_t>(cores.area[p])]++)
                faults.push_back("an area the lines close is split between " + Name(owner) + " and " +
                                 Name(Part(p)) + " at " + At(p));
        }
        // A core that rises less than a finger's radius above the ball is a bump a neighbour's
        // flood may take in; a taller one is an area of its own, behind lines or a closed gap.
        std::vector<std::int32_t> peak(static_cast<std::size_t>(cores.count), 0);
        for (std::size_t p = 0; p < count; ++p)
            if (core[p])
                peak[static_cast<std::size_t>(cores.area[p])] =
                    std::max(peak[static_cast<std::size_t>(cores.area[p])], toLine[p]);
        // Peaks are squared distances, so roots are taken before adding. With radii 10 and 3.75 a
        // core has to reach 13.75 pixels from the lines to count.
        const double tall = std::sqrt(gapRadius2) + std::sqrt(fingerRadius2);
        std::map<std::int32_t, int> closedAreas;
        for (std::size_t c = 0; c < partOf.size(); ++c)
            if (partOf[c] >= 0 && std::sqrt(double(peak[c])) >= tall)
                ++closedAreas[partOf[c]];
        for (const auto& [part, n] : closedAreas)
            if (n > 1)
                faults.push_back(Name(part) + " spans " + std::to_string(n) +
                                 " areas that the lines close off from each other");
    }

    void HoldsAFinger() {
        // Widths are measured on wide paper alone: what a part covers under the lines does not
        // help it hold a finger.
        std::vector<std::int32_t> paper(count, PageLayout::NoPart);
        for (std::size_t p = 0; p < count; ++p)
            if (areaPaper[p])
                paper[p] = Part(p);
        const std::vector<float> widths =
            PaperWidths(paper, width, height, static_cast<int>(page.parts.size()));
        for (std::size_t part = 0; part < widths.size(); ++part)
            if (widths[part] < minWidth - WidthTolerance)
                faults.push_back(
                    page.parts[part] + " is at most " + std::to_string(std::lround(widths[part])) +
                    " pixels wide, narrower than a finger (" + std::to_string(std::lround(minWidth)) + ")");
    }

    // Held by reference, so the layout has to outlive the Checker.
    const PageLayout& page;
    // Members are initialised in declaration order, and count is computed from these two; it has
    // to stay below them.
    int width, height;
    std::size_t count;
    float minWidth = 0;
    double gapRadius2 = 0, fingerRadius2 = 0;
    // Squared distance to the nearest line pixel, 0 on a line itself.
    std::vector<std::int32_t> toLine;
    ConnectedAreas areas;
    // 1 on paper of areas wide enough for a finger, 0 on lines and in narrower areas.
    std::vector<std::uint8_t> areaPaper;
    std::vector<std::string> faults;
};

} // namespace

std::vector<std::string> CheckPage(const PageLayout& page, const PageCheckOptions& options) {
    return Checker(page, options).Run();
}

} // namespace tintwell
