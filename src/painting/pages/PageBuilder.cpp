/*
 * Turns a line drawing into a sheet image and the JSON template that puts its parts back together
 * on the page. The source is checked, reduced to ink and divided into regions; each region, and
 * the outline last, gets a padded box, the boxes are packed, and then each is copied to the sheet
 * and described by a node. With colour art the same steps run again for a second sheet that holds
 * every region twice, plain and coloured. A source that fails a check, or whose boxes do not fit,
 * ends in a PageBuildError.
 */
#include "painting/pages/PageBuilder.h"

#include "data/DrawingItem.h"
#include "painting/pages/SheetPacker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace tintwell {

namespace {

using Json = nlohmann::ordered_json;
using namespace page_layout;

// One part's rectangle: a box round the shape in page pixels (may leave the page by the pad), even
// in both sizes so that its centre falls on a pixel corner.
struct Part {
    std::string name;
    engine::RectInt box;
    int order = 0;
    std::string layer = "Default";
    // Set by PackSheet. Blit and Node read it, so both have to come after packing.
    BoxPlace place = {};

    Part(std::string name, engine::RectInt box, int order, std::string layer = "Default")
        : name(std::move(name)), box(box), order(order), layer(std::move(layer)) {}
};

// An odd size grows by one on the right or top of the coordinates: a shape 5 wide becomes 5 + 4 =
// 9, then 10, with two empty columns before it and three after.
engine::RectInt PaddedBox(engine::RectInt bounds) {
    engine::RectInt box{bounds.x - Pad, bounds.y - Pad, bounds.width + 2 * Pad, bounds.height + 2 * Pad};
    box.width += box.width & 1;
    box.height += box.height & 1;
    return box;
}

// Whole values become JSON integers, so 100 is written without a decimal point. The 1e9 bound
// keeps the cast well inside a long long.
Json Number(float value) {
    if (value == std::floor(value) && std::abs(value) < 1e9f)
        return static_cast<long long>(value);
    return value;
}

// The rectangle says where the part lies in the sheet, localPosition where it lies on the page;
// the two are independent, which lets the packer move boxes freely.
Json Node(const Part& part, const PageSource& source, int pageWidth, int pageHeight) {
    const double ppu = source.pixelsPerUnit;
    // The box's centre in page pixels, later measured from the page's centre in units. A box at x
    // = -2, 10 wide, has cx = 3; on a page 100 wide at 50 pixels a unit that gives (3 - 50) / 50 =
    // -0.94.
    const double cx = part.box.x + part.box.width / 2.0, cy = part.box.y + part.box.height / 2.0;
    Json sprite;
    sprite["rect"] = {
        {"x", part.place.x}, {"y", part.place.y}, {"width", part.box.width}, {"height", part.box.height}};
    sprite["pivot"] = {{"x", 0.5}, {"y", 0.5}};
    sprite["pixelsPerUnit"] = Number(source.pixelsPerUnit);
    Json renderer;
    renderer["sprite"] = sprite;
    renderer["sortingLayer"] = part.layer;
    renderer["sortingOrder"] = part.order;
    renderer["color"] = {1.0, 1.0, 1.0, 1.0};
    Json node;
    node["name"] = part.name;
    node["tag"] = DrawingItem::UnpaintedTag;
    node["active"] = true;
    node["localPosition"] = {(cx - pageWidth / 2.0) / ppu, (cy - pageHeight / 2.0) / ppu, 0.0};
    node["spriteRenderer"] = renderer;
    node["children"] = Json::array();
    return node;
}

Json Template(const PageSource& source, const std::string& sheet, int sheetWidth, Json children) {
    Json page;
    page["name"] = source.name;
    page["sheet"] = sheet;
    page["sheetWidth"] = sheetWidth;
    page["sheetHeight"] = SheetHeight;
    page["pixelsPerUnit"] = Number(source.pixelsPerUnit);
    Json root;
    root["name"] = source.name;
    root["tag"] = DrawingItem::UnpaintedTag;
    root["active"] = true;
    root["localPosition"] = {0.0, 0.0, 0.0};
    // The root draws nothing itself; it only carries the parts, whose positions count from the
    // page's centre.
    root["spriteRenderer"] = nullptr;
    root["children"] = std::move(children);
    page["root"] = std::move(root);
    return page;
}

// Copies the page pixels of a part's box to its place in the sheet; `pixel` gives each page pixel.
template <typename PixelOf>
void Blit(engine::Image& sheet, const Part& part, int pageWidth, int pageHeight, PixelOf pixel) {
    for (int j = 0; j < part.box.height; ++j) {
        const int y = part.box.y + j;
        std::uint8_t* row = sheet.Row(part.place.y + j) + static_cast<std::size_t>(part.place.x) * 4;
        for (int i = 0; i < part.box.width; ++i, row += 4) {
            const int x = part.box.x + i;
            // The pad can push a box over the page's edge. Without this test x = -1 would index
            // the last pixel of the row before; skipped pixels stay as the sheet already has them.
            if (x < 0 || y < 0 || x >= pageWidth || y >= pageHeight)
                continue;
            const engine::Rgba8 c = pixel(static_cast<std::size_t>(y) * static_cast<std::size_t>(pageWidth) +
                                          static_cast<std::size_t>(x));
            row[0] = c.r;
            row[1] = c.g;
            row[2] = c.b;
            row[3] = c.a;
        }
    }
}

// Places the parts in a sheet 2048 tall and as narrow as they allow; returns its width. `what` names
// the parts for the error when they do not fit.
int PackSheet(std::vector<Part>& parts, const std::string& what) {
    std::vector<BoxSize> sizes;
    for (const Part& part : parts)
        sizes.push_back({part.box.width, part.box.height});
    // Places come back in the order of the sizes, so index i below is the same part in both.
    const auto places = PackBoxes(sizes, MaxSheetWidth, SheetHeight, Gap);
    if (!places)
        throw PageBuildError(what + " do not fit a " + std::to_string(MaxSheetWidth) + " x " +
                             std::to_string(SheetHeight) + " sheet");
    int used = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].place = (*places)[i];
        used = std::max(used, parts[i].place.x + parts[i].box.width + Gap);
    }
    // Rounds up to a multiple of 4, e.g. 1021 to 1024. The limit itself is a multiple of 4, so
    // capping keeps the property.
    return std::min(MaxSheetWidth, (used + 3) / 4 * 4);
}

std::string Numbered(int n) {
    std::string digits = std::to_string(n);
    // Pads to two digits: 7 gives Region07, 12 gives Region12, and 100 stays Region100.
    return "Region" + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

} // namespace

float FingerWidthPixels(float pixelsPerUnit) {
    // At 100 pixels a unit this is 6 * 100 / 80 = 7.5 page pixels.
    return FingerScreenPixels * pixelsPerUnit / DefaultScreenPixelsPerUnit;
}

bool IsPageName(const std::string& name) {
    // The parameter is unsigned because isalnum is undefined for negative char values. Slashes and
    // dots fail the test, which matters as the name goes straight into paths.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

BuiltPage BuildPage(const PageSource& source) {
    if (!IsPageName(source.name))
        throw PageBuildError("the drawing name \"" + source.name +
                             "\" must be letters, digits, '-' and '_' only");
    // Written as !(x > 0) so that NaN is refused too; x <= 0 would let it through.
    if (!(source.pixelsPerUnit > 0) || !std::isfinite(source.pixelsPerUnit))
        throw PageBuildError("pixels per unit must be a positive number");
    const engine::Image& lines = *source.lines;
    const int width = lines.Width(), height = lines.Height();
    if (lines.IsEmpty())
        throw PageBuildError("the line art is empty");
    // Makes sure a part as large as the whole page still fits with its pad and a gap on either
    // side: 2048 - 4 - 4 = 2040 pixels tall and 4088 wide at most.
    if (height + 2 * Pad + 2 * Gap > SheetHeight || width + 2 * Pad + 2 * Gap > MaxSheetWidth)
        throw PageBuildError("the line art is " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels; a page is at most " + std::to_string(SheetHeight - 2 * Pad - 2 * Gap) +
                             " pixels tall and " + std::to_string(MaxSheetWidth - 2 * Pad - 2 * Gap) +
                             " wide");
    // The twins read the colours with the line art's pixel index, so a different size would pick
    // wrong pixels or run past the data.
    if (source.colors && (source.colors->Width() != width || source.colors->Height() != height))
        throw PageBuildError("the colour art is " + std::to_string(source.colors->Width()) + " x " +
                             std::to_string(source.colors->Height()) + " pixels, the line art " +
                             std::to_string(width) + " x " + std::to_string(height));

    const LineArt art = LineArt::FromImage(lines);
    RegionOptions options = source.regions;
    if (options.minWidth <= 0)
        options.minWidth = FingerWidthPixels(source.pixelsPerUnit);
    const RegionMap map = ExtractRegions(art, options);
    engine::RectInt inkBounds;
    {
        // The bounds start inside out; x1 stays -1 only if no pixel has ink. Even the faintest ink
        // counts here, so the outline's box cuts nothing off.
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (art.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)]) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        if (x1 < 0)
            throw PageBuildError("the line art has no lines");
        // Both ends are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
        inkBounds = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    if (map.regions.empty())
        throw PageBuildError("the line art leaves no area wide enough to paint");

    const int count = static_cast<int>(map.regions.size());
    const auto region = [&](int r) { return PaddedBox(map.regions[static_cast<std::size_t>(r)].bounds); };
    const auto shape = [&](int r) {
        // r is captured by value because the returned lambda outlives this call's parameter. The
        // label test keeps a neighbour's pixels out where boxes overlap.
        return [&map, r](std::size_t p) {
            return map.labels[p] == r ? engine::Rgba8{255, 255, 255, 255} : engine::Rgba8{};
        };
    };
    // Ink becomes the alpha of pure black, so a drawing's line colour is dropped and only its
    // strength remains.
    const auto ink = [&](std::size_t p) { return engine::Rgba8{0, 0, 0, art.ink[p]}; };

    std::vector<Part> parts;
    for (int r = 0; r < count; ++r)
        parts.emplace_back(Numbered(r + 1), region(r), r + 1);
    // One order above the last region, so the lines are drawn over every region. It must stay the
    // last part: parts.back() is taken as the outline below.
    parts.emplace_back("Outline", PaddedBox(inkBounds), count + 1);
    const int sheetWidth = PackSheet(parts, "the " + std::to_string(count) + " regions");
    BuiltPage page;
    page.regionCount = count;
    page.sheet = engine::Image(sheetWidth, SheetHeight);
    Json children = Json::array();
    for (int r = 0; r < count; ++r) {
        Blit(page.sheet, parts[static_cast<std::size_t>(r)], width, height, shape(r));
        children.push_back(Node(parts[static_cast<std::size_t>(r)], source, width, height));
    }
    Blit(page.sheet, parts.back(), width, height, ink);
    children.push_back(Node(parts.back(), source, width, height));
    page.artwork = Template(source, "pages/" + source.name + ".png", sheetWidth, std::move(children));
    // Without colour art, colored stays empty and the template has no coloredVersion key.
    if (!source.colors)
        return page;

    // The twin template: each base part followed by its twin, which has the base's shape in the source's
    // colours over white paper. Twins draw on "Colored", above "Default"; the outline has to stay above them.
    std::vector<Part> twinParts;
    // Pairs go in base first, so region r has its base at 2r and its twin at 2r + 1, as the loop
    // below expects.
    for (int r = 0; r < count; ++r) {
        twinParts.emplace_back(Numbered(r + 1) + "Base", region(r), r + 1);
        twinParts.emplace_back(Numbered(r + 1) + "Color", region(r), r + 1, "Colored");
    }
    twinParts.emplace_back("Outline", PaddedBox(inkBounds), count + 1, "Colored");
    const int twinWidth =
        PackSheet(twinParts, "the " + std::to_string(count) + " regions and their coloured twins");
    BuiltSheet colored{engine::Image(twinWidth, SheetHeight), {}};
    Json twinChildren = Json::array();
    for (int r = 0; r < count; ++r) {
        const Part& base = twinParts[static_cast<std::size_t>(2 * r)];
        const Part& twin = twinParts[static_cast<std::size_t>(2 * r + 1)];
        Blit(colored.sheet, base, width, height, shape(r));
        Blit(colored.sheet, twin, width, height, [&](std::size_t p) {
            if (map.labels[p] != r)
                return engine::Rgba8{};
            const std::uint8_t* c = source.colors->Data() + p * 4;
            const auto over = [a = c[3]](std::uint8_t v) {
                // Blends over white with rounding: v = 0 at alpha 128 gives (255 * 127 + 127) /
                // 255 = 127. The result is opaque, so the twin covers exactly the base's shape.
                return static_cast<std::uint8_t>((v * a + 255 * (255 - a) + 127) / 255);
            };
            return engine::Rgba8{over(c[0]), over(c[1]), over(c[2]), 255};
        });
        twinChildren.push_back(Node(base, source, width, height));
        twinChildren.push_back(Node(twin, source, width, height));
    }
    Blit(colored.sheet, twinParts.back(), width, height, ink);
    twinChildren.push_back(Node(twinParts.back(), source, width, height));
    colored.artwork =
        Template(source, "pages/" + source.name + ".colored.png", twinWidth, std::move(twinChildren));
    page.colored = std::move(colored);
    // Apart from this link, the page's own sheet and template are the same as without colours.
    page.artwork["coloredVersion"] = "pages/" + source.name + ".colored.json";
    return page;
}

} // namespace tintwell
