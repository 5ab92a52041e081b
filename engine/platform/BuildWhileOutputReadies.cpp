#include "engine/platform/BuildWhileOutputReadies.h"

#include "engine/gfx/Renderer.h"

#include <exception>
#include <thread>

namespace engine {

void BuildWhileOutputReadies(Renderer& renderer, const std::function<void()>& build) {
    RenderBackend* backend = renderer.Backend();
    if (!backend || !backend->OutputPending()) {
        build();
        return;
    }
    std::exception_ptr failure;
    std::thread builder([&] {
        try {
            build();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    try {
        backend->ReadyOutput();
    } catch (...) {
        builder.join();
        throw;
    }
    builder.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace engine
