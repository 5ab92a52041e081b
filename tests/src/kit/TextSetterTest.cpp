/*
 * Checks that the setter writes prefix, text and suffix into the label with one space between
 * neighbours, and that the spaces stay when a part is empty. Each case runs in a scene of its own.
 */
#include "kit/layout/TextSetter.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <string>

namespace tintwell {
namespace {

struct FrameCase {
    const char* name;
    std::string prefix, text, suffix, shown;
};

class TextSetterTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(TextSetterTest, FramesTheTextWithSingleSpaces) {
    engine::Scene scene;
    auto& label = engine::RectTransform::Create(scene, "Label");
    auto* text = label.GetObject().AddComponent<engine::Text>();
    auto* setter = label.GetObject().AddComponent<TextSetter>();
    setter->prefix = GetParam().prefix;
    setter->suffix = GetParam().suffix;
    setter->SetText(GetParam().text);
    EXPECT_EQ(text->GetText(), GetParam().shown);
}

// An empty part still keeps its separator: "" + " " + "7" + " " + "stars" gives " 7 stars", and
// three empty parts give two spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TextSetterTest,
                         ::testing::Values(FrameCase{"PrefixOnly", "Level", "7", "", "Level 7 "},
                                           FrameCase{"SuffixOnly", "", "7", "stars", " 7 stars"},
                                           FrameCase{"AllEmpty", "", "", "", "  "}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell
