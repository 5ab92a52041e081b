#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class RectTransform;
class UIImage;
} // namespace engine

namespace tintwell {

class DialogController;
class ImportedPagesController;

// The grown-ups' view of "My pages", opened from their corner: a tile per imported page with its
// picture and a bin, which removes the page with its files and its painting once the question is
// answered; a note says how pages are made while there are none.
class MyPagesCornerController : public engine::ComponentOf<MyPagesCornerController> {
public:
    // A tile's parts, as the tile template names them.
    static constexpr const char* PictureName = "Picture";
    static constexpr const char* RemoveButtonName = "RemoveButton";
    // The names a tile and its bin are given for their page, e.g. "MyPagesTile-MyPages-0001".
    static std::string TileName(const std::string& page) { return "MyPagesTile-" + page; }
    static std::string RemoveButtonNameOf(const std::string& page) { return "MyPagesRemove-" + page; }

    engine::Handle<ImportedPagesController> importedPages;
    // Position 0 removes.
    engine::Handle<DialogController> removeDialog;
    engine::Handle<engine::Object> mainPanel;
    engine::Handle<engine::RectTransform> tilesRoot;
    // Inactive; copied once per page.
    engine::Handle<engine::Object> tileTemplate;
    engine::Handle<engine::Object> emptyNote;

    void Open();
    void Close();
    bool IsShown() const;
    // Asks first; returns at once.
    void RemovePage(const std::string& name);

    // The pages the tiles show, in order.
    std::vector<std::string> ShownPages() const;

protected:
    void Start() override;

private:
    void Refresh();
    engine::Task<> RemovePageAsync(std::string name);
    engine::Task<> ShowPictureAsync(engine::Handle<engine::UIImage> picture, std::string page);
};

} // namespace tintwell
