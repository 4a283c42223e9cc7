#pragma once
// The whole sheet of the list window drawn on pages (a PDF, a printer's job): the pictures
// decoded from their files for the dots they cover on paper, captions and the album title
// as text in their fonts, colours and frames.
//
// The sheet's width fills the page's printable width, its proportions kept; the sheet then
// runs down the pages, each page showing the next band of it. A row of thumbnails (or a
// caption, the title) that would cross a page's end starts the next page instead.
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
class QPdfWriter;

namespace av {
class Program;
namespace sheetprint {

// Margins on every side of the page, in millimetres.
inline constexpr double kMarginMm = 10.0;

// Sets a PDF writer up for the sheet: page size, resolution, margins.
void setUpPages(QPdfWriter& device, const QPageSize& page, int dotsPerInch);

// Draws the sheet on `device` (set up by setUpPages), one page after another. Pictures
// are decoded one at a time and let go once drawn. False when the device cannot be
// painted on.
bool drawSheet(Program& p, QPagedPaintDevice& device);

// The album title when the sheet shows one, else a name for the document.
QString documentTitle(Program& p);

}  // namespace sheetprint
}  // namespace av
