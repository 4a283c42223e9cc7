#pragma once
namespace av {
class Program;
// "一覧表のアルバム化": asks for the album title, places it on the sheet, captures the sheet
// and shows the album at its own size, centred in the single-image window.
void composeAlbum(Program& p);
}  // namespace av
