#pragma once

#include "engine/async/Task.h"
#include "engine/core/Random.h"
#include "engine/gfx/Sprite.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
} // namespace engine

namespace tintwell {

// Stateless helpers shared across the app. Main thread only.
class Utilities {
public:
    // Sends a HEAD request to `probeUrl` with a time-out of `timeOut` seconds and resolves to true
    // exactly when it succeeds with status 200. Never throws for a network failure: every other outcome,
    // a missing probe address or a time-out that is not positive resolves to false, the last two at once
    // and logged. The request is cancelled if the awaiting task is dropped first.
    static engine::Task<bool> IsConnectedToInternetAsync(engine::HttpClient& client, std::string probeUrl,
                                                         int timeOut);

    // Draws from the process-wide generator; the seeded forms re-seed it first, so every later draw
    // anywhere continues the seeded sequence.
    static float GetRandom(int seed, float minInclusive, float maxInclusive);
    static float GetRandom(float minInclusive, float maxInclusive);
    // In [min, max); min when min equals max.
    static int GetRandom(int seed, int minInclusive, int maxExclusive);
    static int GetRandom(int minInclusive, int maxExclusive);
    // An element at a random index; throws std::out_of_range for an empty list.
    template <std::ranges::random_access_range List>
    static decltype(auto) GetRandom(int seed, const List& list) {
        return At(list, GetRandom(seed, 0, Count(list)));
    }
    template <std::ranges::random_access_range List>
    static decltype(auto) GetRandom(const List& list) {
        return At(list, GetRandom(0, Count(list)));
    }

    // Scrolls a vertical scroll view so that `child` (an element of its content) sits in the middle of
    // the viewport, as far as the content allows.
    static void BringChildIntoView(engine::ScrollRect& scrollView, const engine::RectTransform& child);
    // `distance` as a fraction of the scroll view's scrollable length on `axis` (0 = x, 1 = y, 2 = z);
    // throws std::out_of_range for any other axis.
    static float NormalizeScrollDistance(const engine::ScrollRect& scrollView, int axis, float distance);

    // A sprite over the whole texture, pivot at its centre, 100 pixels per unit. Throws
    // std::invalid_argument without a texture.
    static std::shared_ptr<engine::Sprite> CreateSprite(std::shared_ptr<engine::TextureBase> texture);

    // Where a world point falls on the renderer's sprite sheet, in sheet pixels (x, y from the
    // bottom-left), and the same divided by the sheet's size: 0..1 over the whole sheet, never clamped.
    // Throws std::invalid_argument for a renderer without a sprite.
    static engine::Vector2 TextureSpaceCoord(const engine::SpriteRenderer& renderer,
                                             engine::Vector3 worldPoint);
    static engine::Vector2 TextureSpaceUV(const engine::SpriteRenderer& renderer, engine::Vector3 worldPoint);

    // One console line, prefixed "Tintwell:".
    static void Print(std::string_view msg);
    static void PrintWarning(std::string_view msg);
    static void PrintError(std::string_view msg);

private:
    template <class List>
    static int Count(const List& list) {
        return static_cast<int>(std::ranges::size(list));
    }
    template <class List>
    static decltype(auto) At(const List& list, int index) {
        if (index < 0 || index >= Count(list))
            throw std::out_of_range("Utilities::GetRandom: the list is empty");
        return *(std::ranges::begin(list) + index);
    }
};

} // namespace tintwell
