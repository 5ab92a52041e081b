#pragma once

#include "data/DrawingsDB.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/gfx/RenderTexture.h"
#include "painting/BrushFactory.h"
#include "painting/CommandsRecorder.h"
#include "painting/PaintController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class DataFolder;
class Text;
} // namespace engine

namespace tintwell {

class TimeLapseEncoder;

// The grown-ups' corner's time-lapse: a grown-up picks a painted page that has a recording and gets an
// animated GIF of its replay (at most 30 s and 640 px on its longer side) and a PNG of the finished
// page, saved under "Tintwell" in the user's pictures folder. The replay is played on a page out of
// sight with brushes of the export's own, a few milliseconds of each frame; the pictures are made and
// written on workers, so frames go on as ever.
class TimeLapseExportController : public engine::ComponentOf<TimeLapseExportController> {
public:
    enum class State { Idle, Working, Saved, Failed };

    std::shared_ptr<const DrawingsDB> drawingsDB;
    std::shared_ptr<const engine::DataFolder> dataFolder;
    // Brushes of the export's own, from the painting screen's catalogue.
    engine::Handle<BrushFactory> brushFactory;
    // The painting screen: where it places a page, its layer's shader, its outline names, and the
    // replay's pace (its recorder).
    engine::Handle<PaintController> paintController;
    // Where "Tintwell/" goes; the user's pictures folder unless a test says otherwise. Runs on a worker.
    std::function<std::filesystem::path()> picturesFolder;
    engine::Handle<engine::Text> pageLabel;
    engine::Handle<engine::Text> statusText;
    engine::Handle<engine::Button> previousButton, nextButton, saveButton;

    // Lists the catalogue's pages that have a saved painting and its recording; keeps the choice when
    // it is still there. Call it whenever the corner opens.
    void Refresh();
    void ChooseNext() { Choose(1); }
    void ChoosePrevious() { Choose(-1); }
    // Makes and saves the chosen page's time-lapse; returns at once. Nothing while one is being made.
    void ExportChosen();

    const std::vector<std::string>& Pages() const { return pages; }
    // Empty without a page.
    std::string Chosen() const;
    State CurrentState() const { return state; }
    // The GIF last saved.
    const std::filesystem::path& SavedFile() const { return savedFile; }

private:
    engine::Task<> ExportAsync(std::string drawing);
    engine::Task<> EncodeFrameAsync(std::shared_ptr<TimeLapseEncoder> encoder,
                                    std::shared_ptr<const engine::RenderTexture> layer);
    void Choose(int step);
    void ShowChoice();
    void ShowStatus(const std::string& text);
    const engine::Object* Artwork(const std::string& drawing) const;

    std::vector<std::string> pages;
    std::size_t chosen = 0;
    State state = State::Idle;
    std::filesystem::path savedFile;
};

} // namespace tintwell
