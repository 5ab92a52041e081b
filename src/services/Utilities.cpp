/*
 * Gathers shared helpers: a connectivity probe, random draws, scroll centring, sprite creation and
 * prefixed logging. The probe turns unusable input and fetch exceptions into a logged false.
 * Scroll centring measures the child in the viewport's space, converts its distance from the
 * centre into a fraction of the scrollable length and shifts the scroll position by that much. The
 * random draws share one engine generator, so the order of calls decides what each one returns.
 */
#include "services/Utilities.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/gfx/Bounds.h"
#include "engine/net/HttpFetch.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "services/AppSettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace tintwell {

namespace {

constexpr std::string_view LogPrefix = "Tintwell: ";

// The bounds of `root` and every active element under it, in the local space of `space`.
engine::Bounds RelativeBounds(const engine::RectTransform& space, const engine::RectTransform& root) {
    // Inverted once for the whole walk; each element's corners then go from its own local space
    // straight into `space`, with the scale and rotation in between applied.
    const engine::Matrix4x4 worldToSpace = space.LocalToWorldMatrix().Inverse();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starting from inverted infinities lets the first corner set both limits.
    engine::Vector3 min{inf, inf, inf}, max{-inf, -inf, -inf};
    for (const engine::RectTransform* element :
         root.GetObject().GetComponentsInChildren<engine::RectTransform>()) {
        const engine::Matrix4x4 toSpace = worldToSpace * element->LocalToWorldMatrix();
        for (const engine::Vector3& corner : element->GetLocalCorners()) {
            const engine::Vector3 p = toSpace.MultiplyPoint(corner);
            min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
        }
    }
    // With no element visited, min.x is still +inf and max.x -inf; going on would compute inf -
    // inf and return NaN.
    if (min.x > max.x)
        return {};
    // The second value is half the span: x from 10 to 30 gives 20 and 10.
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

float Component(engine::Vector3 v, int axis) {
    switch (axis) {
    case 0:
        return v.x;
    case 1:
        return v.y;
    case 2:
        return v.z;
    default:
        throw std::out_of_range("Utilities::NormalizeScrollDistance: axis " + std::to_string(axis) +
                                " is not 0, 1 or 2");
    }
}

} // namespace

// `client` is held by reference across the co_await, so it must outlive the task. `probeUrl` is
// taken by value, so the caller's string need not.
engine::Task<bool> Utilities::IsConnectedToInternetAsync(engine::HttpClient& client, std::string probeUrl,
                                                         int timeOut) {
    if (probeUrl.empty()) {
        PrintWarning("internet check skipped, reading as offline: no probe address is set (environment "
                     "variable " +
                     std::string(AppSettings::ProbeUrlVariable) + " or \"" +
                     std::string(AppSettings::ProbeUrlKey) + "\" in the settings file)");
        co_return false;
    }
    if (timeOut <= 0) {
        PrintWarning("internet check skipped, reading as offline: the time-out of " +
                     std::to_string(timeOut) + " s is not positive");
        co_return false;
    }
    engine::HttpRequestOptions options;
    options.method = engine::HttpMethod::Head;
    options.url = std::move(probeUrl);
    options.timeout = std::chrono::seconds(timeOut);
    engine::HttpResponse response;
    try {
        response = co_await engine::FetchAsync(client, std::move(options));
    } catch (const std::exception& error) {
        PrintWarning(std::string("internet check cannot be sent, reading as offline: ") + error.what());
        co_return false;
    }
    // Both conditions count: a request that completes with 204 or 404 still reads as offline.
    const bool connected = response.outcome == engine::HttpOutcome::Success && response.statusCode == 200;
    if (!connected)
        Print("internet check: offline (status " + std::to_string(response.statusCode) +
              (response.errorMessage.empty() ? "" : ", " + response.errorMessage) + ")");
    co_return connected;
}

float Utilities::GetRandom(int seed, float minInclusive, float maxInclusive) {
    // The cast gives negative seeds a defined value: with a 32-bit unsigned, -1 becomes
    // 4294967295.
    engine::Random::InitState(static_cast<unsigned>(seed));
    return GetRandom(minInclusive, maxInclusive);
}

float Utilities::GetRandom(float minInclusive, float maxInclusive) {
    return engine::Random::Range(minInclusive, maxInclusive);
}

int Utilities::GetRandom(int seed, int minInclusive, int maxExclusive) {
    engine::Random::InitState(static_cast<unsigned>(seed));
    return GetRandom(minInclusive, maxExclusive);
}

int Utilities::GetRandom(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

void Utilities::BringChildIntoView(engine::ScrollRect& scrollView, const engine::RectTransform& child) {
    const engine::RectTransform& view = scrollView.ViewRect();
    // The bounds take in the child's active descendants, so the centre is that of the whole group
    // and may differ from the centre of the child's own rectangle.
    const engine::Vector3 childCentre = RelativeBounds(view, child).center;
    const engine::Vector2 viewCentre = view.GetRect().Center();
    // A palette laid out as a row scrolls sideways: the same centring, along x.
    if (scrollView.horizontal && !scrollView.vertical) {
        const float normalized = NormalizeScrollDistance(scrollView, 0, viewCentre.x - childCentre.x);
        // NaN has to be caught before std::clamp, which cannot order it against 0 and 1.
        if (!std::isnan(normalized))
            scrollView.SetHorizontalNormalizedPosition(
                std::clamp(scrollView.HorizontalNormalizedPosition() - normalized, 0.0f, 1.0f));
        return;
    }
    const float normalized = NormalizeScrollDistance(scrollView, 1, viewCentre.y - childCentre.y);
    // Nothing to scroll and nowhere to go: 0 / 0 leaves the view where it is.
    if (std::isnan(normalized))
        return;
    // With 600 units to scroll, a child centred 150 below the viewport's centre gives 0.25, so a
    // position of 0.8 becomes 0.55. The clamp stops children near an end from pushing the view
    // past it, and turns an infinite step into 0 or 1.
    scrollView.SetVerticalNormalizedPosition(
        std::clamp(scrollView.VerticalNormalizedPosition() - normalized, 0.0f, 1.0f));
}

float Utilities::NormalizeScrollDistance(const engine::ScrollRect& scrollView, int axis, float distance) {
    const engine::RectTransform& view = scrollView.ViewRect();
    const engine::Vector2 viewSize = view.Size();
    engine::Vector3 contentSize;
    // The walk starts at the viewport, so the bounds cover the viewport itself and every active
    // element under it, measured in the content's local space.
    if (const engine::RectTransform* content = scrollView.content.Get())
        contentSize = RelativeBounds(*content, view).Size();
    // Bounds 1000 high in a viewport of 400 leave 600 to scroll, so a distance of 150 gives 0.25.
    // When nothing overflows the divisor is 0: a zero distance then gives NaN and any other an
    // infinity, which callers must handle.
    return distance / Component(contentSize - engine::Vector3(viewSize), axis);
}

std::shared_ptr<engine::Sprite> Utilities::CreateSprite(std::shared_ptr<engine::TextureBase> texture) {
    if (!texture)
        throw std::invalid_argument("Utilities::CreateSprite: no texture");
    // The size has to be read before `texture` is moved from, since the move leaves the pointer
    // null.
    const engine::RectInt whole{0, 0, texture->Width(), texture->Height()};
    return engine::Sprite::Create(std::move(texture), whole);
}

void Utilities::Print(std::string_view msg) {
    engine::Log::Info(std::string(LogPrefix) + std::string(msg));
}

void Utilities::PrintWarning(std::string_view msg) {
    engine::Log::Warning(std::string(LogPrefix) + std::string(msg));
}

void Utilities::PrintError(std::string_view msg) {
    engine::Log::Error(std::string(LogPrefix) + std::string(msg));
}

} // namespace tintwell
