#pragma once

#include <functional>
#include <string>

namespace engine {
class RectTransform;
}

namespace tintwell {

class GrownUpsController;
class ImportedPagesController;
class MyPagesCornerController;
struct ScreenWidgets;
class ShapeSprites;
struct ShippedAssets;
class WidgetFactory;

struct MyPagesCornerInputs {
    const ShippedAssets& shipped;
    WidgetFactory& widgets;
    const ScreenWidgets& screenWidgets;
    ShapeSprites& shapes;
    // Above the corner, below its dialogs.
    engine::RectTransform& canvas;
    // Above the list: its question.
    engine::RectTransform& dialogCanvas;
    GrownUpsController& corner;
    ImportedPagesController& importedPages;
};

// Builds the grown-ups' "My pages": the button "GrownUpsMyPagesButton" beside the corner's close
// button opens "MyPagesPanel", a card of page tiles ("MyPagesTile-<page>", each with its bin
// "MyPagesRemove-<page>"), "MyPagesEmptyNote" while there are none, and "MyPagesCloseButton"; the
// question "MyPagesRemoveDialog" ("MyPagesRemoveConfirmButton", "MyPagesRemoveCancelButton").
MyPagesCornerController& BuildMyPagesCorner(const MyPagesCornerInputs& inputs);

} // namespace tintwell
