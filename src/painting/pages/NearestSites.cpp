/*
 * Finds each pixel's nearest site by splitting the search by axis. Two sweeps give every pixel the
 * row of the closest site in its own column; then each row is treated as a line of parabolas, one
 * for each column with a site, whose lowest one at x names the column to go to. The column table
 * must be complete before the row pass, which also uses it to turn that column back into a pixel
 * index.
 */
#include "painting/pages/NearestSites.h"

#include <cmath>

namespace tintwell {

namespace {

// Along one row: the lower envelope of the parabolas (x - i)² + f(i) over the columns i that have a
// site in their column, for every x.
struct RowEnvelope {
    // Only entries 0 to k count during a run; the vectors are kept from row to row to reuse their
    // memory.
    std::vector<int> apex;    // column of each parabola of the envelope
    std::vector<double> from; // where it starts being the lowest
    // A negative f marks a column without a site. If all are negative, arg is filled with -1 and
    // out is left as it was.
    void Run(const std::int64_t* f, int width, std::int64_t* out, int* arg) {
        apex.resize(static_cast<std::size_t>(width));
        from.resize(static_cast<std::size_t>(width) + 1);
        int k = -1;
        for (int i = 0; i < width; ++i) {
            if (f[i] < 0)
                continue;
            const double fi = static_cast<double>(f[i]) + static_cast<double>(i) * i;
            double s = -INFINITY;
            while (k >= 0) {
                const int a = apex[static_cast<std::size_t>(k)];
                // The x² terms cancel, so two parabolas cross once. With f 0 at column 0 and 4 at
                // column 4, s = (4 + 16) / 8 = 2.5.
                s = (fi - (static_cast<double>(f[a]) + static_cast<double>(a) * a)) / (2.0 * (i - a));
                // A crossing at or before the top parabola's start means that one is nowhere the
                // lowest, so it is popped.
                if (s > from[static_cast<std::size_t>(k)])
                    break;
                --k;
            }
            ++k;
            apex[static_cast<std::size_t>(k)] = i;
            from[static_cast<std::size_t>(k)] = k == 0 ? -INFINITY : s;
        }
        if (k < 0) {
            for (int x = 0; x < width; ++x)
                arg[x] = -1;
            return;
        }
        int j = 0;
        for (int x = 0; x < width; ++x) {
            // x only grows, so j never steps back and the row stays linear.
            while (j < k && from[static_cast<std::size_t>(j) + 1] <= x)
                ++j;
            const int a = apex[static_cast<std::size_t>(j)];
            const std::int64_t dx = x - a;
            out[x] = dx * dx + f[a];
            arg[x] = a;
        }
    }
};

} // namespace

NearestSites NearestSites::Of(const std::vector<std::uint8_t>& isSite, int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    NearestSites result;
    result.squaredDistance.assign(count, Far);
    result.site.assign(count, NoSite);
    if (count == 0)
        return result;
    // Down the columns, as two sweeps over whole rows so that memory is read in order: the row of
    // the nearest site in the same column, or -1.
    std::vector<std::int32_t> columnSite(count, -1);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x);
            columnSite[p] = isSite[p] ? y : (y > 0 ? columnSite[p - static_cast<std::size_t>(width)] : -1);
        }
    }
    for (int y = height - 2; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x);
            const std::int32_t below = columnSite[p + static_cast<std::size_t>(width)];
            if (below < 0)
                continue;
            const std::int32_t here = columnSite[p];
            // On a tie the upper site stays: with sites in rows 0 and 4, row 2 keeps 0 and row 3
            // takes 4.
            if (here < 0 || below - y < y - here)
                columnSite[p] = below;
        }
    }
    std::vector<std::int64_t> f(static_cast<std::size_t>(width)), out(static_cast<std::size_t>(width));
    std::vector<int> arg(static_cast<std::size_t>(width));
    RowEnvelope envelope;
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::int32_t s = columnSite[row + static_cast<std::size_t>(x)];
            f[static_cast<std::size_t>(x)] = s < 0 ? -1 : static_cast<std::int64_t>(s - y) * (s - y);
        }
        envelope.Run(f.data(), width, out.data(), arg.data());
        for (int x = 0; x < width; ++x) {
            const int a = arg[static_cast<std::size_t>(x)];
            if (a < 0)
                continue;
            const std::size_t p = row + static_cast<std::size_t>(x);
            result.squaredDistance[p] = static_cast<std::int32_t>(out[static_cast<std::size_t>(x)]);
            result.site[p] = columnSite[row + static_cast<std::size_t>(a)] * width + a;
        }
    }
    return result;
}

} // namespace tintwell
