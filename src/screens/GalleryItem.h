#pragma once

#include "data/DrawingItem.h"
#include "engine/async/Task.h"
#include "engine/core/Handle.h"
#include "kit/list/SelectableItem.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class DataFolder;
class RectTransform;
class Texture;
class UIImage;
} // namespace engine

namespace tintwell {

// One tile of the gallery: the child's saved thumbnail of its drawing when it was painted, otherwise a
// live, unpainted copy of the drawing's artwork. A tap opens the drawing.
class GalleryItem : public engine::ComponentOf<GalleryItem, SelectableItem<DrawingItem>> {
public:
    engine::Handle<engine::RectTransform> artworkInstanceRoot;
    engine::Handle<engine::UIImage> userPainting;
    engine::Handle<engine::UIImage> outsideFrame;
    engine::Handle<engine::Button> button;
    // The persistent data folder, where the saved thumbnails are.
    std::shared_ptr<const engine::DataFolder> dataFolder;
    // The shipped tile pictures, "<drawing>.png"; a page without one has its picture drawn from its
    // own parts, off the main thread.
    std::shared_ptr<const engine::DataFolder> tilePictures;

    // Builds the tile's picture and tap handler; returns when it first waits for the thumbnail file.
    void Initialize(ISelectableItemsList* parent, DrawingItem drawingItem) override;
    // Releases the loaded thumbnail and removes the tile's UI object with its artwork copy.
    void Destroy() override;
    // A new texture decoded (JPEG or PNG) from a file of the data folder, read, decoded and scaled
    // down to the tile's size off the main thread.
    engine::Task<std::shared_ptr<engine::Texture>> LoadTextureFromFile(std::string fileName);

    // The texture of the thumbnail shown, or null while the tile shows its artwork or its own picture.
    const std::shared_ptr<engine::Texture>& LoadedThumbnail() const { return loadedThumbnail; }
    // The picture its live page shows (shipped or drawn), or null while it is on its way.
    const std::shared_ptr<engine::Texture>& TilePicture() const { return tilePicture; }

private:
    engine::Task<> InitializeAsync();
    engine::Object* FindOrCreateArtworkCopy();
    engine::Task<> ShowUserPaintingAsync();
    engine::Task<> ShowTilePictureAsync();
    static engine::Task<std::shared_ptr<engine::Texture>>
    LoadPicture(std::shared_ptr<const engine::DataFolder> folder, std::string fileName);
    void ListenToPress();

    std::shared_ptr<engine::Texture> loadedThumbnail;
    std::shared_ptr<engine::Texture> tilePicture;
};

} // namespace tintwell
