/*
 * Fuzzes three readers of text: stored preferences, the settings file and scripts. The first two
 * read from disk, so the input is written to a file first.
 */
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/Script.h"
#include "services/AppSettings.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/TempFolder.h"

#include <string_view>

namespace {

// One folder for the whole run: the files are replaced at each input.
const engine::DataFolder& Folder() {
    // Declared before the folder that uses its path, so it is destroyed after it.
    static const engine::test::TempFolder temp;
    static const engine::DataFolder folder(temp.Path());
    return folder;
}

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace

// There is no catch here or in Settings: damaged text must load without an exception. The store is
// then changed and flushed, so writing after a bad read is covered too.
TINTWELL_FUZZ_TARGET(Preferences) {
    Folder().WriteAllText(std::string(engine::PreferenceStore::DefaultFileName), Text(data, size));
    engine::PreferenceStore store(Folder());
    store.SetInt("MuteMusic", 1);
    store.Flush();
}

TINTWELL_FUZZ_TARGET(Settings) {
    Folder().WriteAllText("settings.json", Text(data, size));
    const tintwell::AppSettings settings = tintwell::AppSettings::Load(Folder().Root() / "settings.json");
    settings.ProbeUrl();
}

TINTWELL_FUZZ_TARGET(Script) {
    try {
        engine::ParseScript(Text(data, size));
    } catch (const engine::ScriptError&) {
    }
}
