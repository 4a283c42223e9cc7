#pragma once
// Saving as PNG from "拡張": the same two pictures the BMP saves of the "ファイル" menu write,
// chosen through the toolkit's save dialog, written whole or not at all.
namespace av {
class Program;
namespace formats {

// The picture of the single-image window at its own size: after "アルバム化" the album.
void saveSingleImagePng(Program& p);
// The whole sheet, captured as the list save captures it.
void saveListImagePng(Program& p);

}  // namespace formats
}  // namespace av
