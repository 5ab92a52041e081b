/*
 * Turns palette-index frames into an animated GIF with giflib, which writes into a byte vector
 * through a callback. The constructor writes the header; AddFrame then compares each picture with
 * the one shown so far and keeps the changed rectangle as the pending frame. A pending frame is
 * written when a different picture follows or when Finish is called, because until then its delay
 * may still grow. Finish closes the stream and hands out the bytes, after which `gif` is null and
 * further frames are refused.
 */
#include "engine/io/GifEncoder.h"

#include "engine/io/CodecError.h"

#include <algorithm>
#include <gif_lib.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// A palette has at most 255 entries, with indices 0 to 254, so 255 cannot be mistaken for a
// colour.
constexpr std::uint8_t Unchanged = GifEncoder::MaxColours; // the transparent index
constexpr int MaxDelay = 65535;

// giflib's write callback. UserData is the vector given to EGifOpen, and returning the full count
// reports that everything was written.
int Append(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + count);
    return count;
}

void Check(int result, GifFileType* gif, const char* step) {
    if (result != GIF_OK)
        throw CodecError(std::string("GIF encoding failed at ") + step + ": " +
                         (GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "unknown error"));
}

} // namespace

struct GifEncoder::Impl {
    int width = 0, height = 0;
    std::vector<Rgb8> palette;
    // giflib keeps a pointer to this vector while the encoder is open, so it must not move; living
    // in the heap-allocated Impl keeps its address fixed.
    std::vector<std::uint8_t> bytes;
    GifFileType* gif = nullptr;
    // What the frames so far show, and the latest frame, held until the next one is known to differ.
    std::vector<std::uint8_t> shown;
    // A rectangle of the picture with its pixels packed row by row, `width` of them to a row. If
    // `transparent` is set, pixels of value Unchanged let the earlier frames show through.
    struct Frame {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> pixels;
        int delay = 0;
        bool transparent = false;
    };
    std::optional<Frame> pending;

    void Open() {
        int error = 0;
        gif = EGifOpen(&bytes, Append, &error);
        if (!gif)
            throw CodecError(std::string("GIF encoding failed to start: ") +
                             (GifErrorString(error) ? GifErrorString(error) : "unknown error"));
        // GIF colour tables have a power of two as their size. All 256 entries are needed to cover
        // index 255, and those beyond the palette are black.
        ColorMapObject* map = GifMakeMapObject(256, nullptr);
        if (!map)
            throw CodecError("GIF encoding failed: no memory for the colour table");
        for (std::size_t i = 0; i < 256; ++i) {
            const Rgb8 c = i < palette.size() ? palette[i] : Rgb8{};
            map->Colors[i] = {c.r, c.g, c.b};
        }
        // Selects GIF89a, the version that has the extension blocks used for looping, delays and
        // transparency. It has to be set before the screen descriptor writes the header.
        EGifSetGifVersion(gif, true);
        const int described = EGifPutScreenDesc(gif, width, height, 8, 0, map);
        // giflib works with its own copy of the map. Freeing ours before the check means that a
        // throw does not leak it.
        GifFreeMapObject(map);
        Check(described, gif, "the screen");
        // NETSCAPE2.0, loop count 0: for ever.
        const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
        // Sub-block number 1, then the loop count as two bytes, low byte first.
        const GifByteType loop[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "the loop");
        Check(EGifPutExtensionBlock(gif, sizeof application, application), gif, "the loop");
        Check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif, "the loop");
        Check(EGifPutExtensionTrailer(gif), gif, "the loop");
    }

    void Put(Frame& frame) {
        GraphicsControlBlock control{};
        // Each frame stays on the canvas, which is what lets the next one store only its
        // differences.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        while (frame.delay > MaxDelay) {
            // Longer than a GIF delay holds: the same pixels again, changing nothing.
            Frame still{0, 0, 1, 1, {Unchanged}, MaxDelay, true};
            frame.delay -= MaxDelay;
            Put(still);
        }
        control.DelayTime = frame.delay;
        control.TransparentColor = frame.transparent ? Unchanged : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // A graphics control extension applies to the image that follows it, so it is written
        // before the image descriptor.
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), gif,
              "a frame's timing");
        // The null colour map makes the frame use the global table, and `false` means that rows go
        // out in plain top-down order.
        Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr), gif,
              "a frame");
        for (int y = 0; y < frame.height; ++y)
            Check(EGifPutLine(gif, frame.pixels.data() + static_cast<std::size_t>(y) * frame.width,
                              frame.width),
                  gif, "a frame's pixels");
    }

    void Flush() {
        if (pending)
            Put(*pending);
        pending.reset();
    }
};

// The arguments are checked before giflib is opened, and the size and palette are stored first
// because Open reads them. The limit of 65535 comes from the 16-bit size fields of the format.
GifEncoder::GifEncoder(int width, int height, std::vector<Rgb8> palette) : impl(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        throw std::invalid_argument("a GIF is 1 to 65535 pixels on each side");
    if (palette.empty() || palette.size() > static_cast<std::size_t>(MaxColours))
        throw std::invalid_argument("a GIF's colour table here holds 1 to 255 colours");
    impl->width = width;
    impl->height = height;
    impl->palette = std::move(palette);
    impl->Open();
}

// Closes an encoder that was never finished. Closing may still append to `impl->bytes`, which is
// alive here because members are destroyed after this body. The result is ignored, as a destructor
// should not throw.
GifEncoder::~GifEncoder() {
    if (impl->gif) {
        int error = 0;
        EGifCloseFile(impl->gif, &error);
    }
}

void GifEncoder::AddFrame(std::span<const std::uint8_t> indices, int centiseconds) {
    Impl& s = *impl;
    if (!s.gif)
        throw std::logic_error("the GIF is finished");
    const std::size_t count = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    if (indices.size() != count)
        throw std::invalid_argument("a frame has " + std::to_string(indices.size()) + " pixels, not " +
                                    std::to_string(count));
    // The cast loses nothing, as the constructor allows at most 255 colours.
    const std::uint8_t colours = static_cast<std::uint8_t>(s.palette.size());
    if (std::any_of(indices.begin(), indices.end(), [colours](std::uint8_t i) { return i >= colours; }))
        throw std::invalid_argument("a frame uses an index beyond its palette");
    centiseconds = std::max(centiseconds, 0);
    // Empty only before the first frame, since a picture has at least one pixel. That frame covers
    // the whole canvas and has no transparent pixels, as nothing lies beneath it.
    if (s.shown.empty()) {
        s.shown.assign(indices.begin(), indices.end());
        s.pending = Impl::Frame{0, 0, s.width, s.height, s.shown, centiseconds, false};
        return;
    }
    // The bounds start inside out, so the first differing pixel sets all four, and `right` stays
    // -1 if there is none. Changes at (1, 0) and (2, 2) give left 1, right 2, top 0, bottom 2: a
    // rectangle 2 wide and 3 high.
    int left = s.width, right = -1, top = s.height, bottom = -1;
    for (int y = 0; y < s.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
        for (int x = 0; x < s.width; ++x)
            if (indices[row + static_cast<std::size_t>(x)] != s.shown[row + static_cast<std::size_t>(x)]) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    if (right < 0) {
        // AddFrame leaves a frame pending when it returns, so there is one here to lengthen.
        s.pending->delay += centiseconds;
        return;
    }
    // The earlier frame is final now and must be written before `pending` is replaced below.
    s.Flush();
    Impl::Frame frame{left, top, right - left + 1, bottom - top + 1, {}, centiseconds, true};
    frame.pixels.reserve(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x);
            // Compared before `shown` is updated on the next line; the other way round, each pixel
            // would count as unchanged. Pixels outside the rectangle are equal already and need no
            // update.
            frame.pixels.push_back(indices[at] == s.shown[at] ? Unchanged : indices[at]);
            s.shown[at] = indices[at];
        }
    s.pending = std::move(frame);
}

void GifEncoder::LengthenLastFrame(int centiseconds) {
    // Does nothing before the first frame or after Finish; a negative time counts as 0.
    if (impl->pending)
        impl->pending->delay += std::max(centiseconds, 0);
}

std::vector<std::uint8_t> GifEncoder::Finish() {
    Impl& s = *impl;
    if (!s.gif)
        throw std::logic_error("the GIF is finished");
    if (!s.pending)
        throw std::logic_error("a GIF needs a frame");
    s.Flush();
    int error = 0;
    GifFileType* gif = s.gif;
    // Cleared before closing, whatever the result, so that the destructor does not close the same
    // handle again.
    s.gif = nullptr;
    if (EGifCloseFile(gif, &error) != GIF_OK)
        throw CodecError(std::string("GIF encoding failed at the end: ") +
                         (GifErrorString(error) ? GifErrorString(error) : "unknown error"));
    // Taken only after the close, which writes the GIF's trailer into the vector.
    return std::move(s.bytes);
}

} // namespace engine
