/*
 * Builds a gallery tile in one of two forms, chosen by the tag on the drawing's artwork template.
 * A painted drawing shows its saved JPEG, cropped to the page, while an unpainted one shows a copy
 * of the artwork whose picture is either shipped or drawn from its parts. File reading, decoding
 * and shrinking run on a worker, and the coroutines look their handles up again after such a wait
 * before they touch the UI. The two textures are kept as members until Destroy releases them.
 */
#include "screens/GalleryItem.h"

#include "data/DrawingItem.h"
#include "engine/async/Awaiters.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PictureCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "screens/ArtworkPreview.h"
#include "screens/PagePictureTexture.h"
#include "services/Utilities.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace tintwell {

namespace {

// The part of a thumbnail that holds the page: the picture is taken at the paint layer's proportions,
// which leaves wide bands of the camera's background around a page of other proportions. The bands
// are what matches the corner's colour (JPEG blurs it a little).
engine::RectInt PictureRect(const engine::Image& image) {
    // Allowed difference per channel, not a sum: a pixel that is 24 off in red, green and blue
    // still counts as background, while 25 off in a single channel makes it part of the page.
    constexpr int Tolerance = 24;
    constexpr int Margin = 4;
    const engine::Rgba8 corner = image.GetPixel(0, 0);
    auto differs = [&](const std::uint8_t* p) {
        return std::abs(p[0] - corner.r) > Tolerance || std::abs(p[1] - corner.g) > Tolerance ||
               std::abs(p[2] - corner.b) > Tolerance;
    };
    // The bounds start inside out, so the first differing pixel sets all four of them, and x1
    // still being -1 after the scan means that none was found.
    int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x)
            if (differs(row + x * 4)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // A picture of one colour has no page to find, so it is shown whole instead of as an empty
    // rectangle.
    if (x1 < 0)
        return {0, 0, image.Width(), image.Height()};
    x0 = std::max(0, x0 - Margin);
    y0 = std::max(0, y0 - Margin);
    x1 = std::min(image.Width() - 1, x1 + Margin);
    y1 = std::min(image.Height() - 1, y1 + Margin);
    // x1 and y1 are the last pixels inside, hence the + 1. In a picture 100 wide with the page at
    // 20 to 79, the margin gives 16 to 83 and a width of 68.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

void GalleryItem::Initialize(ISelectableItemsList* parent, DrawingItem drawingItem) {
    SelectableItem::Initialize(parent, std::move(drawingItem));
    InitializeAsync();
}

engine::Task<> GalleryItem::InitializeAsync() {
    // Named after its drawing, so that a tile can be found by the page it shows.
    GetObject().SetName(ItemData.Name());
    button = GetComponent<engine::Button>();
    // Made for a painted tile too, where it is then hidden, so both branches below start from the
    // same objects.
    engine::Object* copy = FindOrCreateArtworkCopy();
    const engine::Object* artwork = ItemData.artWorkTemplate.Get();
    if (!artwork || artwork->Tag() != DrawingItem::PaintedTag) {
        if (engine::UIImage* painting = userPainting.Get())
            painting->GetObject().SetActive(false);
        if (copy) {
            copy->SetActive(true);
            copy->SetLayer(engine::Layers::UI);
            for (std::size_t i = 0; i < copy->ChildCount(); ++i)
                copy->Child(i)->SetLayer(engine::Layers::UI);
        }
        // Not awaited: an unpainted tile is tappable at once.
        ShowTilePictureAsync();
    } else {
        if (engine::UIImage* painting = userPainting.Get())
            painting->GetObject().SetActive(true);
        if (copy)
            copy->SetActive(false);
        // Awaited, so a painted tile reacts to a tap only once its thumbnail has been shown or
        // given up.
        co_await ShowUserPaintingAsync();
    }
    ListenToPress();
}

engine::Object* GalleryItem::FindOrCreateArtworkCopy() {
    engine::RectTransform* root = artworkInstanceRoot.Get();
    const engine::Object* artwork = ItemData.artWorkTemplate.Get();
    if (!root || !artwork)
        return nullptr;
    // The copy carries its template's name, so a second Initialize for the same artwork finds the
    // first copy instead of stacking another on top.
    if (engine::Object* existing = root->GetObject().FindChild(artwork->Name()))
        return existing;
    engine::Object* copy = GetScene().Instantiate(*artwork, &root->GetObject());
    copy->SetName(artwork->Name());
    return copy;
}

engine::Task<> GalleryItem::ShowUserPaintingAsync() {
    engine::UIImage* painting = userPainting.Get();
    if (!painting || !dataFolder)
        co_return;
    const std::string fileName = ItemData.Name() + ".jpg";
    // Without a file the image keeps the sprite it already has, and only the aspect setting below
    // is applied.
    if (dataFolder->Exists(fileName)) {
        try {
            std::shared_ptr<engine::Texture> texture = co_await LoadTextureFromFile(fileName);
            // The tile may have gone while the file was read.
            if (!(painting = userPainting.Get()))
                co_return;
            loadedThumbnail = std::move(texture);
            painting->sprite =
                engine::Sprite::Create(loadedThumbnail, PictureRect(loadedThumbnail->Pixels()));
        } catch (const std::exception& error) {
            // The tile keeps its own picture and stays tappable.
            Utilities::PrintWarning("gallery: the thumbnail " + fileName +
                                    " cannot be shown: " + error.what());
        }
    }
    // The crop has the page's own proportions, which need not be those of the tile, so the image
    // must not be stretched to fill it.
    painting->preserveAspect = true;
}

engine::Task<> GalleryItem::ShowTilePictureAsync() {
    engine::RectTransform* root = artworkInstanceRoot.Get();
    auto* preview = root ? root->GetComponent<ArtworkPreview>() : nullptr;
    if (!preview)
        co_return;
    const std::string fileName = ItemData.Name() + ".png";
    const engine::Object* artwork = ItemData.artWorkTemplate.Get();
    const bool shipped = tilePictures && tilePictures->Exists(fileName);
    // Either the picture is already there from an earlier call, or there is neither a file nor
    // artwork to make one from. In both cases the preview gets what exists, possibly null, without
    // being told to wait.
    if (tilePicture || (!shipped && !artwork)) {
        preview->picture = tilePicture;
        co_return;
    }
    // Raised before the first wait and lowered at the end after success and failure alike, so a
    // picture that cannot be loaded does not leave the preview waiting.
    preview->awaitsPicture = true;
    try {
        // Not one conditional expression: GCC mishandles a co_await in each of its arms.
        std::shared_ptr<engine::Texture> picture;
        if (shipped)
            picture = co_await LoadPicture(tilePictures, fileName);
        else
            picture = co_await DrawPagePictureAsync(*artwork, DrawingItem::MaxPictureHeight);
        tilePicture = std::move(picture);
    } catch (const std::exception& error) {
        Utilities::PrintWarning("gallery: the tile picture " + fileName +
                                " cannot be shown: " + error.what());
    }
    // The tile may have gone while the file was read.
    if ((root = artworkInstanceRoot.Get()) && (preview = root->GetComponent<ArtworkPreview>())) {
        preview->picture = tilePicture;
        preview->awaitsPicture = false;
    }
}

engine::Task<std::shared_ptr<engine::Texture>> GalleryItem::LoadTextureFromFile(std::string fileName) {
    // Thrown inside the coroutine, so the caller meets it when awaiting the task.
    // ShowUserPaintingAsync checks the folder beforehand and does not get this far without one.
    if (!dataFolder)
        throw std::logic_error("a gallery tile needs the data folder to read " + fileName);
    co_return co_await LoadPicture(dataFolder, std::move(fileName));
}

engine::Task<std::shared_ptr<engine::Texture>>
GalleryItem::LoadPicture(std::shared_ptr<const engine::DataFolder> folder, std::string fileName) {
    // A named awaiter: GCC mishandles the lambda's captures as a temporary of the co_await expression.
    engine::RunOnWorker decode([folder, fileName] {
        // The worker uses its own captured copies of the folder pointer and the name, so the job
        // does not depend on the tile.
        const std::vector<std::uint8_t> bytes = folder->ReadAllBytes(fileName);
        engine::Image image = engine::DecodePicture(bytes);
        // The divisor is rounded up so that the result fits. If the maximum were 400, a height of
        // 900 would give (900 + 399) / 400 = 3, whereas rounding down to 2 would still leave 450.
        if (image.Height() > DrawingItem::MaxPictureHeight)
            image = ShrinkImage(image, (image.Height() + DrawingItem::MaxPictureHeight - 1) /
                                           DrawingItem::MaxPictureHeight);
        return image;
    });
    engine::Image image = co_await decode;
    // Only the decoding belongs to the worker job; the texture is created after the wait, from the
    // finished image.
    co_return std::make_shared<engine::Texture>(std::move(image));
}

void GalleryItem::ListenToPress() {
    engine::Button* pressed = button.Get();
    if (!pressed)
        return;
    // Initialize can run again on the same tile; clearing first keeps one tap from calling Select
    // several times. It also drops handlers that others have put on this button.
    pressed->onClick.RemoveAllListeners();
    pressed->onClick.AddListener([this] { Select(false); });
}

void GalleryItem::Destroy() {
    SelectableItem::Destroy();
    loadedThumbnail.reset();
    tilePicture.reset();
    // The sprite was created from the thumbnail's texture, so it is let go together with it, while
    // the image can still be reached.
    if (engine::UIImage* painting = userPainting.Get())
        painting->sprite.reset();
    GetScene().Destroy(&GetObject());
}

} // namespace tintwell
