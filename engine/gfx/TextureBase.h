#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Integer pixel rectangle; x, y is the lower-left corner (rows count from the bottom).
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    friend bool operator==(RectInt a, RectInt b) = default;
    bool Empty() const { return width <= 0 || height <= 0; }
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    // Inline: a brush's kernel takes several at every stamp.
    static RectInt Intersect(RectInt a, RectInt b) {
        const int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
        const int x1 = a.xMax() < b.xMax() ? a.xMax() : b.xMax(),
                  y1 = a.yMax() < b.yMax() ? a.yMax() : b.yMax();
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    static RectInt Union(RectInt a, RectInt b) {
        if (a.Empty())
            return b;
        if (b.Empty())
            return a;
        const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
        const int x1 = a.xMax() > b.xMax() ? a.xMax() : b.xMax(),
                  y1 = a.yMax() > b.yMax() ? a.yMax() : b.yMax();
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

enum class FilterMode { Point, Bilinear };

// The kinds of texture, so that code that treats one kind its own way tells them apart without a cast.
enum class TextureKind { Image, Tiled, Snapshot };

// Pixels the renderer can show: an immutable texture or a render texture. The renderer backend keeps
// a GPU copy per texture id and uploads only the regions reported dirty since its last upload.
class TextureBase {
public:
    TextureBase(TextureKind kind, int width, int height);
    TextureBase(const TextureBase&) = delete;
    TextureBase& operator=(const TextureBase&) = delete;
    virtual ~TextureBase();

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint64_t Id() const { return id_; }
    TextureKind Kind() const { return kind_; }
    // This texture as T (Texture, RenderTexture or TileSnapshot), or null when it is another kind.
    template <class T>
    const T* As() const {
        return kind_ == T::KindOfTexture ? static_cast<const T*>(this) : nullptr;
    }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    // Regions changed since the last call (the whole texture after creation); clears the list.
    virtual std::vector<RectInt> TakeDirtyRegions() = 0;
    // Copies `region` as RGBA8 rows, bottom row first, into `destination` with the given row stride.
    virtual void CopyRegion(RectInt region, std::uint8_t* destination,
                            std::size_t destinationStride) const = 0;

    // The backend is told when a texture goes, so that it can free the GPU copy.
    using ReleaseHook = std::function<void(std::uint64_t id)>;
    static void SetReleaseHook(ReleaseHook hook);

protected:
    // The backends drop their copies, and take the texture as new when they next see it.
    void ForgetBackendCopies() const;

private:
    TextureKind kind_;
    int width_;
    int height_;
    std::uint64_t id_;
};

} // namespace engine
