#include "app/AppScene.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    return engine::RunApplication(argc, argv, [](engine::Scene& scene, const engine::AppOptions& options) {
        tintwell::BuildAppScene(scene, options, TINTWELL_ASSETS_DIR);
    });
}
