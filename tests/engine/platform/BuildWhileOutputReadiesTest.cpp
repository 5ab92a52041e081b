/*
 * Checks that a scene can be built on another thread while a window's drawing surface is made
 * ready on the caller's. Start sets up a scene whose renderer draws to a window, where output is
 * pending at first, or to memory, where it is not. Each test then passes a build function to
 * BuildWhileOutputReadies and looks at which thread ran it, whether output is still pending and
 * where its exceptions go.
 */
#include "engine/platform/BuildWhileOutputReadies.h"

#include "engine/core/Scene.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/sdl/SdlWindowPlatform.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>

namespace engine::test {
namespace {

struct Start {
    // Declared before the scene so that it is destroyed after it; the scene's renderer uses a
    // backend made from this window.
    std::unique_ptr<SdlWindowPlatform> window; // null: frames drawn in memory
    Scene scene;
    Renderer* renderer = nullptr;

    explicit Start(bool inWindow) {
        std::string error;
        std::unique_ptr<RenderBackend> backend;
        if (inWindow) {
            window = SdlWindowPlatform::Open(64, 48, false, error);
            if (!window)
                throw std::runtime_error(error);
            backend = window->CreateSoftwareBackend();
        } else {
            backend = RenderBackend::CreateSoftware(64, 48);
        }
        renderer = &Renderer::Install(scene, std::move(backend));
    }
};

TEST(BuildWhileOutputReadiesTest, AWindowsFirstSurfaceIsMadeWhileAnotherThreadBuilds) {
    Start start(true);
    ASSERT_TRUE(start.renderer->Backend()->OutputPending());
    std::thread::id builder;
    BuildWhileOutputReadies(*start.renderer, [&] {
        builder = std::this_thread::get_id();
        start.scene.CreateObject("Built");
    });
    EXPECT_NE(builder, std::this_thread::get_id());
    EXPECT_FALSE(start.renderer->Backend()->OutputPending());
    EXPECT_EQ(start.scene.RootCount(), 1u);
    start.scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(start.renderer->Backend()->Stats().framesComposed, 1);
}

TEST(BuildWhileOutputReadiesTest, WithNothingToReadyTheBuildRunsOnTheCallersThread) {
    Start start(false);
    ASSERT_FALSE(start.renderer->Backend()->OutputPending());
    // A fresh id stands for no thread, so equality below also proves that the build ran.
    std::thread::id builder;
    BuildWhileOutputReadies(*start.renderer, [&] { builder = std::this_thread::get_id(); });
    EXPECT_EQ(builder, std::this_thread::get_id());
}

TEST(BuildWhileOutputReadiesTest, WhatTheBuildThrowsIsThrownToTheCaller) {
    for (bool inWindow : {true, false}) {
        SCOPED_TRACE(inWindow ? "in a window" : "in memory");
        Start start(inWindow);
        EXPECT_THROW(
            BuildWhileOutputReadies(*start.renderer, [] { throw std::invalid_argument("bad asset"); }),
            std::invalid_argument);
        // The failing build must not cut the surface work short, and the exception has to cross
        // from the builder's thread to the caller.
        EXPECT_FALSE(start.renderer->Backend()->OutputPending()) << "the surface is made all the same";
    }
}

} // namespace
} // namespace engine::test
