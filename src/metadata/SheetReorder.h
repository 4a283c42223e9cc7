#pragma once
// The command that puts the whole sheet in the order its photos were taken: thumbnails
// keep their pictures, captions (text and style) and frames, take the display numbers
// 1, 2, ... in the new order (stepping and the slideshow follow them) and are laid out
// again by the flow rules, as if the sheet had been built in that order.
namespace av {
class Program;
namespace metadata {

void sortSheetByDateTaken(Program& p);

}  // namespace metadata
}  // namespace av
