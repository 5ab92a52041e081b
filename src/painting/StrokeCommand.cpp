/*
 * Starts a stroke's record, copying the part's name so it stays readable once the part is gone; a
 * null part gives an empty name.
 */
#include "painting/StrokeCommand.h"

namespace tintwell {

StrokeCommand::StrokeCommand(std::string brushName, engine::Object* rootItem, engine::Vector3 inputPoint,
                             engine::Color strokeColor)
    : brushName(std::move(brushName)), rootItem(rootItem), rootItemName(rootItem ? rootItem->Name() : ""),
      inputPoint(inputPoint), strokeColor(strokeColor) {}

} // namespace tintwell
