/*
 * Starts the application and, in its callback, builds the scene with the assets folder found from
 * the program's folder.
 */
#include "app/AppScene.h"
#include "data/AssetLocation.h"
#include "engine/platform/Application.h"
#include "engine/platform/ProgramFolder.h"

int main(int argc, char** argv) {
    return engine::RunApplication(argc, argv, [](engine::Scene& scene, const engine::AppOptions& options) {
        tintwell::BuildAppScene(scene, options, tintwell::FindAssetsFolder(engine::ProgramFolder()));
    });
}
