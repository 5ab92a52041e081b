/*
 * Replays strokes and points through the factory's brushes. Play sends a stroke to BeginStroke,
 * which picks the brush and leaves it in `current`; the points that follow go to that brush until
 * the next stroke. `before` collects the state each used brush had, for PutBrushesBack to return,
 * so that call belongs after the last command.
 */
#include "painting/RecordedStrokesPlayer.h"

#include "painting/PointCommand.h"
#include "services/Utilities.h"

#include <algorithm>

namespace tintwell {

namespace {

// The recorded entry of the brush's colour set when it still has the recorded colour, else the colour.
std::shared_ptr<ColorDescriptor> ColourOf(const BrushBase& brush, const StrokeCommand& stroke) {
    const auto& colours = brush.brushAsset->GetAllColors();
    const int index = stroke.StartingBrushState().colorIndex;
    // The range is tested before the subscript: with 5 colours, a recorded index of 7 or -1 gets a
    // new descriptor holding just the recorded colour.
    if (index >= 0 && index < static_cast<int>(colours.size()) &&
        colours[static_cast<std::size_t>(index)]->color == stroke.StrokeColor())
        return colours[static_cast<std::size_t>(index)];
    auto colour = std::make_shared<ColorDescriptor>();
    colour->color = stroke.StrokeColor();
    return colour;
}

} // namespace

RecordedStrokesPlayer::RecordedStrokesPlayer(engine::Handle<BrushFactory> brushes, PartFinder partNamed)
    : brushes(brushes), partNamed(std::move(partNamed)) {
    if (const BrushFactory* factory = brushes.Get())
        if (const BrushBase* selected = factory->SelectedBrush())
            selectedBefore = selected->GetObject().Name();
}

RecordedStrokesPlayer::Played RecordedStrokesPlayer::Play(const Command& command) {
    if (const auto* stroke = dynamic_cast<const StrokeCommand*>(&command))
        return BeginStroke(*stroke);
    BrushBase* brush = current.Get();
    const auto* point = dynamic_cast<const PointCommand*>(&command);
    if (!brush || !point)
        return {};
    // Fresh, as the board makes it: the brush reads the drawn point before it sets it.
    PointCommand again(point->InputPoint(), point->Speed());
    return {brush, false, brush->ProccessPoint(again)};
}

RecordedStrokesPlayer::Played RecordedStrokesPlayer::BeginStroke(const StrokeCommand& stroke) {
    // Cleared first, so when this stroke is left out its points find no brush and Play returns an
    // empty result.
    current = nullptr;
    BrushFactory* factory = brushes.Get();
    BrushBase* brush = nullptr;
    try {
        brush = factory ? factory->SelectBrush(stroke.BrushName()) : nullptr;
    } catch (const std::exception& error) {
        Utilities::PrintWarning("a replayed stroke is left out: " + std::string(error.what()));
    }
    if (!brush || !brush->brushAsset)
        return {};
    // Saved once per brush, ahead of ResumeFrom: a second stroke with the same brush must not
    // replace the state from before the replay.
    if (std::none_of(before.begin(), before.end(),
                     [&](const BrushBefore& b) { return b.brush.Get() == brush; }))
        before.push_back({brush, brush->CarriedState()});
    PaintBrushAsset& asset = *brush->brushAsset;
    const std::shared_ptr<ColorDescriptor> chosen = asset.PrefferedStrokeColor();
    asset.SetPrefferedColor(ColourOf(*brush, stroke));
    brush->ResumeFrom(stroke.StartingBrushState());
    engine::Object* part = partNamed ? partNamed(stroke.RootItemName()) : nullptr;
    // The recorded colour is given through the asset's preferred colour, set above; the command
    // itself carries white.
    auto again = std::make_shared<StrokeCommand>(stroke.BrushName(), part, stroke.InputPoint(),
                                                 engine::Color::White());
    again->SetSizeOnLayer(stroke.SizeOnLayer());
    brush->ProccessStroke(std::move(again), part);
    asset.SetPrefferedColor(chosen);
    current = brush;
    return {brush, true, false};
}

void RecordedStrokesPlayer::PutBrushesBack() {
    for (const BrushBefore& b : before)
        if (BrushBase* brush = b.brush.Get())
            brush->ResumeFrom(b.state);
    before.clear();
    current = nullptr;
    // The name is empty when no brush was selected at construction; the selection is then left as
    // it is.
    if (BrushFactory* factory = brushes.Get(); factory && !selectedBefore.empty())
        factory->SelectBrush(selectedBefore);
}

} // namespace tintwell
