#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/RemoteConfigCache.h"
#include "screens/RemoteConfigController.h"
#include "services/OurAnalytics.h"
#include "services/PlayerPrefsController.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/TempFolder.h"

#include <stdexcept>
#include <string>

namespace {

// Every input writes several files, each flushed to the disk: run the fuzzer with TMPDIR on a
// memory file system (TMPDIR=/dev/shm) for speed.
const std::shared_ptr<const engine::DataFolder>& Folder() {
    static const engine::test::TempFolder temp;
    static const auto folder = std::make_shared<const engine::DataFolder>(temp.Path());
    return folder;
}

// The document as a server's answer, then as the cache a later run reads, through the controller
// that takes its values in.
void TakeIn(std::string_view text) {
    std::string why;
    if (const std::optional<nlohmann::json> document = engine::RemoteConfigCache::ParseDocument(text, why)) {
        engine::RemoteConfigCache{*document, "\"etag\""}.Save(*Folder());
        const std::optional<engine::RemoteConfigCache> back = engine::RemoteConfigCache::Load(*Folder());
        if (!back || back->document != *document)
            throw std::logic_error("a document that was accepted did not come back from the cache");
    } else {
        // As a damaged cache file: it must read as none, or as a document.
        Folder()->WriteAllText(engine::RemoteConfigCache::FileName,
                               "{\"document\":" + std::string(text) + "}");
    }

    // One scene for the run (a scene starts worker threads); a new controller for each input.
    static engine::Scene scene;
    static engine::OnlineServices& services = []() -> engine::OnlineServices& {
        // Without an address the fetch ends at once, with the cached document when there is one.
        auto& made = scene.AddSystem(
            std::make_unique<engine::OnlineServices>(nullptr, Folder(), engine::RemoteConfigSettings{}));
        made.InitializeAsync(engine::InitializationOptions().SetEnvironmentName("production")).Result();
        made.Authentication().SignInAnonymouslyAsync().Result();
        return made;
    }();
    engine::Object* object = scene.CreateObject("Services");
    auto* remoteConfig = object->AddComponent<tintwell::RemoteConfigController>();
    remoteConfig->remoteConfigService = &services.RemoteConfig();
    remoteConfig->playerPrefsController = object->AddComponent<tintwell::PlayerPrefsController>(
        std::make_shared<engine::PreferenceStore>(*Folder()));
    remoteConfig->ourAnalytics = object->AddComponent<tintwell::OurAnalytics>();
    remoteConfig->defaultCrossPromoJson = R"({"key":"built_in","appUrl":"https://store.test/"})";
    for (const tintwell::StoreFlavour store :
         {tintwell::StoreFlavour::GooglePlay, tintwell::StoreFlavour::Unknown}) {
        engine::Task<bool> fetch = remoteConfig->FetchValuesAsync(store);
        if (!fetch.IsDone())
            throw std::logic_error("a fetch without an address did not end at once");
        fetch.Result();
        remoteConfig->Log_CrossPromo_Clicked();
    }
    Folder()->Delete(engine::RemoteConfigCache::FileName);
    scene.Destroy(object);
    scene.RunFrame(0);
}

} // namespace

TINTWELL_FUZZ_TARGET(RemoteConfig) {
    TakeIn({reinterpret_cast<const char*>(data), size});
}
