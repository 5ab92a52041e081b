#include "painting/PaintController.h"
#include "services/Utilities.h"

#include <algorithm>

namespace tintwell {

namespace {

// The recorded entry of the brush's colour set when it still has the recorded colour, else the colour.
std::shared_ptr<ColorDescriptor> ColourOf(const BrushBase& brush, const StrokeCommand& stroke) {
    const auto& colours = brush.brushAsset->GetAllColors();
    const int index = stroke.StartingBrushState().colorIndex;
    if (index >= 0 && index < static_cast<int>(colours.size()) &&
        colours[static_cast<std::size_t>(index)]->color == stroke.StrokeColor())
        return colours[static_cast<std::size_t>(index)];
    auto colour = std::make_shared<ColorDescriptor>();
    colour->color = stroke.StrokeColor();
    return colour;
}

} // namespace

bool PaintController::HasReplay() const {
    const CommandsRecorder* recorder = commandsRecorder.Get();
    return recorder && recorder->HasReplay() && IsPainted();
}

engine::Task<void> PaintController::ReplayAsync() {
    CommandsRecorder* recorder = commandsRecorder.Get();
    if (!HasReplay() || IsReplaying() || !brushFactory || recorder->IsReplaying())
        co_return;
    HideEffect();
    replayLayer = blankLayer->Clone();
    if (const BrushBase* selected = brushFactory->SelectedBrush())
        selectedBeforeReplay = selected->GetObject().Name();
    if (spriteMaterial)
        spriteMaterial->SetTexture(engine::SpriteRenderer::RenderTextureProperty, replayLayer);
    recorder->applyCommand = [self = engine::Handle<PaintController>(this)](Command& command) {
        if (self)
            self->ApplyReplayedCommand(command);
    };
    co_await recorder->StartReplayAsync(false);
    EndReplay();
}

void PaintController::StopReplay() {
    if (!IsReplaying())
        return;
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->StopReplay();
    EndReplay();
}

void PaintController::EndReplay() {
    if (!IsReplaying())
        return;
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->applyCommand = nullptr;
    if (IAudioController* audio = audioController.Get(); audio && replayBrush)
        audio->StopBrusheSound(replayBrush.Get());
    for (const BrushBeforeReplay& before : brushesBeforeReplay)
        if (BrushBase* brush = before.brush.Get()) {
            brush->brushAsset->SetPrefferedColor(before.colour);
            brush->ResumeFrom(before.state);
        }
    brushesBeforeReplay.clear();
    replayBrush = nullptr;
    if (!selectedBeforeReplay.empty() && brushFactory)
        brushFactory->SelectBrush(selectedBeforeReplay);
    selectedBeforeReplay.clear();
    if (spriteMaterial)
        spriteMaterial->SetTexture(engine::SpriteRenderer::RenderTextureProperty, drawingRenderTexture);
    replayLayer->Release();
    replayLayer = nullptr;
}

void PaintController::ApplyReplayedCommand(Command& command) {
    if (const auto* stroke = dynamic_cast<const StrokeCommand*>(&command)) {
        BeginReplayedStroke(*stroke);
        return;
    }
    BrushBase* brush = replayBrush.Get();
    const auto* point = dynamic_cast<const PointCommand*>(&command);
    if (!brush || !point)
        return;
    // Fresh, as the board makes it: the brush reads the drawn point before it sets it.
    PointCommand again(point->InputPoint(), point->Speed());
    if (brush->ProccessPoint(again) && brush->brushAsset->hasSound &&
        !brush->brushAsset->doNotPlayWhilePainting)
        if (IAudioController* audio = audioController.Get())
            audio->PlayBrushSound(brush, point->Speed());
}

void PaintController::BeginReplayedStroke(const StrokeCommand& stroke) {
    IAudioController* audio = audioController.Get();
    if (audio && replayBrush)
        audio->StopBrusheSound(replayBrush.Get());
    replayBrush = nullptr;
    BrushBase* brush = nullptr;
    try {
        brush = brushFactory->SelectBrush(stroke.BrushName());
    } catch (const std::exception& error) {
        Utilities::PrintWarning("a replayed stroke is left out: " + std::string(error.what()));
    }
    if (!brush || !brush->brushAsset)
        return;
    const bool known =
        std::any_of(brushesBeforeReplay.begin(), brushesBeforeReplay.end(),
                    [&](const BrushBeforeReplay& before) { return before.brush.Get() == brush; });
    if (!known)
        brushesBeforeReplay.push_back(
            {brush, brush->brushAsset->PrefferedStrokeColor(), brush->CarriedState()});
    brush->brushAsset->SetPrefferedColor(ColourOf(*brush, stroke));
    brush->ResumeFrom(stroke.StartingBrushState());
    engine::Object* part = PartNamed(stroke.RootItemName());
    brush->ProccessStroke(std::make_shared<StrokeCommand>(stroke.BrushName(), part, stroke.InputPoint(),
                                                          engine::Color::White()),
                          part);
    replayBrush = brush;
    if (audio && brush->brushAsset->hasSound)
        audio->PlayBrushSound(brush, 1);
}

engine::Object* PaintController::PartNamed(const std::string& name) const {
    for (engine::SpriteRenderer* part : GetPaintableImageParts())
        if (part->GetObject().Name() == name)
            return &part->GetObject();
    return nullptr;
}

} // namespace tintwell
