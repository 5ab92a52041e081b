/*
 * Puts the cross-promotion picture on its button, taking it from the cache first and from the
 * network second. DownloadSkinsAndApplyAsync relies on the request and TasksCount left by an
 * earlier fetch, and records for the analytics whether the default skin is in use. GetTexture does
 * the download and the saving.
 */
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "screens/CrossPromoController.h"
#include "screens/LoaderController.h"
#include "screens/RemoteConfigController.h"
#include "services/SkinCache.h"
#include "services/SkinDownload.h"
#include "services/SkinKey.h"
#include "services/Utilities.h"

namespace tintwell {

engine::Task<> RemoteConfigController::DownloadSkinsAndApplyAsync() {
    // Without a button there is nothing to put a skin on: nothing is downloaded or kept.
    if (dontApplyNewSkins || !weAreUsingCashedValues || !crossPromoController)
        co_return;
    // Declared outside the try so that the handler below can tell whether the picture had been
    // obtained.
    std::shared_ptr<engine::Texture> crossPromoTexture;
    try {
        // A copy, because the member may be replaced by another fetch during the waits below.
        const std::optional<CrossPromoRequest> request = crossPromo_Request;
        if (skinCache)
            crossPromoTexture = skinCache->LoadTexture(request ? &*request : nullptr);
        if (!crossPromoTexture && request)
            crossPromoTexture = co_await GetTexture(*request);
        // Recorded before the loader wait, so a click reported from here on already carries the
        // right skin value.
        SetIfIsUsingDefaultSkin(crossPromo_Key, !crossPromoTexture);
        if (LoaderController* loader = loaderController.Get())
            co_await loader->AddProgressAsync(static_cast<float>(TasksCount));
        std::shared_ptr<engine::Sprite> sprite = Utilities::CreateSprite(crossPromoTexture);
        // The button is looked up after the waits, as it may have gone meanwhile. A missing
        // picture does not stop the remote address from being applied.
        if (CrossPromoController* crossPromo = crossPromoController.Get(); crossPromo && request)
            crossPromo->UpdateSkin(request->appUrl, std::move(sprite));
    } catch (const std::exception& error) {
        // The button keeps its default link and look; the report says which picture was missing.
        GetScene().GetCrashReporter().LogLine(std::string("skins: ") + crossPromo_Key +
                                              " texture missing: " + (crossPromoTexture ? "false" : "true"));
        GetScene().GetCrashReporter().RecordException(error);
    }
}

// Takes the request by value, so the coroutine owns it throughout the download.
engine::Task<std::shared_ptr<engine::Texture>>
RemoteConfigController::GetTexture(CrossPromoRequest ab_request) {
    if (!IsPlainSkinKey(ab_request.key)) {
        Utilities::PrintWarning("the skin key \"" + ab_request.key +
                                "\" is not a plain name; nothing is downloaded");
        co_return nullptr;
    }
    if (!httpClient)
        co_return nullptr;
    std::shared_ptr<engine::Texture> texture =
        co_await DownloadSkinAsync(*httpClient, ab_request.link, allowLoopbackHttp);
    // A failed save is caught here; passed on, it would make the caller leave the button unchanged
    // although the picture is there.
    if (texture && skinCache) {
        try {
            skinCache->SaveTexture(*texture, ab_request);
        } catch (const std::exception& error) {
            // Shown all the same; the next start downloads it again.
            Utilities::PrintWarning("the skin " + ab_request.link + " is not kept: " + error.what());
        }
    }
    co_return texture;
}

} // namespace tintwell
