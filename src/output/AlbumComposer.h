#pragma once
#include <QString>

namespace av {
class Program;
// "一覧表のアルバム化": asks for the album title, places it on the sheet, captures the sheet
// and shows the album at its own size, centred in the single-image window.
void composeAlbum(Program& p);
// The album without showing it: the same questions, title and capture, the album left in
// the album window's canvas. False when it could not be made (the failure message said so,
// or the user cancelled).
bool captureAlbum(Program& p);
// Puts the album title on the sheet, centred on the list window, in the size and font
// named as the title window names them. False when the size or the font cannot be set
// (the caption has changed by then).
bool placeTitle(Program& p, const QString& title, const QString& sizeText, const QString& fontName);
}  // namespace av
