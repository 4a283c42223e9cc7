#include "sheetprint/SheetPages.h"

#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "app/Program.h"
#include "common/AutoLabel.h"
#include "common/ImageControl.h"
#include "common/PictureBox.h"
#include "list/Form2.h"
#include "sheetprint/PageBreaks.h"

namespace av::sheetprint {

namespace {

// One logical pixel of the sheet, in twips: the width of a thin frame.
constexpr double kPixelTw = 15.0;

QRectF placeOf(const TwipGeometry& g) { return QRectF(g.Left(), g.Top(), g.Width(), g.Height()); }

// What the sheet shows, bottom first, as the sheet stacks it.
struct SheetItems {
    std::vector<QWidget*> drawn;
    std::vector<Band> bands;
};

SheetItems itemsOf(Form2* f2, double sheetHeight) {
    SheetItems items;
    PictureBox* sheet = f2->Picture1;
    std::map<int, Band> thumbnails, captions;
    std::vector<Band> others;
    for (QObject* child : sheet->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || !w->isVisibleTo(sheet)) continue;
        auto* img = qobject_cast<ImageControl*>(w);
        auto* label = qobject_cast<AutoLabel*>(w);
        if (img && img->index() > 0) {
            thumbnails[img->index()] = {img->Top(), img->Top() + img->Height()};
        } else if (label && label == f2->Label1) {
            others.push_back({label->Top(), label->Top() + label->Height()});
        } else if (label && label->index() > 0) {
            captions[label->index()] = {label->Top(), label->Top() + label->Height()};
        } else {
            continue;
        }
        items.drawn.push_back(w);
    }
    // A thumbnail and the caption beside it start a page together.
    for (const auto& [n, band] : thumbnails) {
        const auto caption = captions.find(n);
        others.push_back(caption == captions.end() ? band : withCaption(band, caption->second));
    }
    for (const auto& [n, band] : captions) others.push_back(band);
    // Only the part on the sheet is shown, on paper as on the screen.
    for (const Band& b : others) {
        const Band shown{std::max(0.0, b.top), std::min(sheetHeight, b.bottom)};
        if (shown.bottom > shown.top) items.bands.push_back(shown);
    }
    return items;
}

// A thin frame, one logical pixel wide, inside the edge.
void drawFrame(QPainter& p, const QRectF& r) {
    const double t = std::min({kPixelTw, r.width() / 2, r.height() / 2});
    p.fillRect(QRectF(r.left(), r.top(), r.width(), t), Qt::black);
    p.fillRect(QRectF(r.left(), r.bottom() - t, r.width(), t), Qt::black);
    p.fillRect(QRectF(r.left(), r.top() + t, t, r.height() - 2 * t), Qt::black);
    p.fillRect(QRectF(r.right() - t, r.top() + t, t, r.height() - 2 * t), Qt::black);
}

// The picture for `dots` device pixels: a bitmap decoded afresh from its file at that
// size (never enlarged); a metafile drawn at it; a picture from no file, or whose file
// has gone or changed, as the sheet holds it.
QImage pictureFor(const Picture& pic, QSize dots) {
    if ((pic.kind() == Picture::Kind::Bitmap || pic.kind() == Picture::Kind::Icon) && !pic.path().isEmpty()) {
        const PicturePtr fresh = Picture::load(pic.path(), dots, nullptr);
        if (fresh && fresh->pixelSize() == pic.pixelSize()) {
            // Paper gets the file's own pixels, never a stand-in (a desktop thumbnail).
            if (fresh->thumbnailIsStandIn()) {
                const QImage exact = fresh->decodeExactSmall().small;
                if (!exact.isNull()) return exact;
            }
            return fresh->thumbnail();
        }
    }
    return pic.imageForSize(dots);
}

// Where the thumbnail's picture goes: stretched, the picture fills the control; at natural
// size it keeps one logical pixel per picture pixel and the control shows what fits.
QRectF pictureArea(const ImageControl& c, const Picture& pic) {
    const QRectF box = placeOf(c);
    return c.stretch() ? box : QRectF(box.topLeft(), QSizeF(pic.pixelSize()) * kPixelTw);
}

// The thumbnails of one page and their pictures at the page's device pixels.
using PagePictures = QHash<const ImageControl*, QImage>;

// Decodes the page's pictures at once on every processor: decoding them afresh is most
// of the time a sheet of photos takes, and each is independent of the others.
PagePictures decodePage(const std::vector<const ImageControl*>& controls, const QTransform& toDevice) {
    struct Job {
        PicturePtr picture;
        QSize dots;
    };
    std::vector<Job> jobs;
    std::vector<const ImageControl*> decoded;
    for (const ImageControl* c : controls) {
        const PicturePtr pic = c->picture();
        if (!pic) continue;
        const QRectF onDevice = toDevice.mapRect(pictureArea(*c, *pic));
        jobs.push_back({pic, QSize(std::max(1, static_cast<int>(std::lround(onDevice.width()))),
                                   std::max(1, static_cast<int>(std::lround(onDevice.height()))))});
        decoded.push_back(c);
    }
    const auto images = QtConcurrent::blockingMapped<std::vector<QImage>>(
        jobs, [](const Job& j) { return pictureFor(*j.picture, j.dots); });
    PagePictures page;
    page.reserve(qsizetype(decoded.size()));
    for (std::size_t i = 0; i < decoded.size(); ++i) page.insert(decoded[i], images[i]);
    return page;
}

void drawThumbnail(QPainter& p, const ImageControl& c, const PagePictures& pictures) {
    const QRectF box = placeOf(c);
    if (const PicturePtr pic = c.picture()) {
        const QRectF place = pictureArea(c, *pic);
        const QImage img = pictures.value(&c);
        if (!img.isNull()) {
            p.save();
            if (!c.stretch()) p.setClipRect(box, Qt::IntersectClip);
            p.drawImage(place, img);
            p.restore();
        }
    }
    if (c.border()) drawFrame(p, box);
}

// The label's font at the size it has on the screen, measured in twips (a point is 20
// twips), so that the text keeps its place and size on the scaled page.
QFont fontInTwips(const AutoLabel& l) {
    QFont f = l.labelFont();
    const double twips = f.pointSizeF() > 0 ? f.pointSizeF() * 20.0 : f.pixelSize() * kPixelTw;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(twips))));
    f.setHintingPreference(QFont::PreferNoHinting);
    // Letter by letter, with no ligatures ("fi" as one glyph), so that a reader finds and
    // copies the caption as it was typed. Qt shapes without ligatures once the letters
    // are spaced at all; 1/64 twip is the least spacing it keeps.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64.0);
    return f;
}

void drawLabel(QPainter& p, const AutoLabel& l) {
    const QRectF box = placeOf(l);
    if (l.opaque()) p.fillRect(box, l.backColor());
    const double frame = l.border() ? kPixelTw : 0.0;
    p.setFont(fontInTwips(l));
    p.setPen(l.foreColor());
    // Glyphs measured on paper may come out a hair wider than on the screen the label was
    // sized on: let them pass the box rather than lose a character.
    p.drawText(box.adjusted(frame, frame, -frame, -frame), static_cast<int>(l.alignment()) | Qt::TextDontClip,
               l.caption());
    if (l.border()) drawFrame(p, box);
}

}  // namespace

void setUpPages(QPdfWriter& device, const QPageSize& page, int dotsPerInch) {
    device.setPageSize(page);
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    device.setResolution(dotsPerInch);
}

QString documentTitle(Program& p) {
    const AutoLabel* title = p.form2()->Label1;
    if (title->isVisibleTo(p.form2()->Picture1) && !title->caption().trimmed().isEmpty()) return title->caption();
    return QStringLiteral("一覧表示");
}

bool drawSheet(Program& p, QPagedPaintDevice& device) {
    Form2* f2 = p.form2();
    const PictureBox* sheet = f2->Picture1;
    const double sheetWidth = sheet->Width();
    const double sheetHeight = sheet->Height();
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The painter's origin is the printable area's corner; its width is the printable width.
    const double scale = sheetWidth > 0 ? device.width() / sheetWidth : 1.0;
    const double pageHeightTw = device.height() / scale;
    const SheetItems items = itemsOf(f2, sheetHeight);
    const std::vector<double> tops = pageTops(sheetHeight, pageHeightTw, items.bands);

    for (std::size_t page = 0; page < tops.size(); ++page) {
        if (page > 0 && !device.newPage()) return false;
        const double top = tops[page];
        const double bottom = page + 1 < tops.size() ? tops[page + 1] : std::max(sheetHeight, top);
        const QRectF band(0, top, sheetWidth, bottom - top);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -top);
        painter.setClipRect(band);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.fillRect(band, sheet->backColor());
        std::vector<const ImageControl*> onPage;
        for (QWidget* w : items.drawn)
            if (auto* img = qobject_cast<ImageControl*>(w); img && placeOf(*img).intersects(band))
                onPage.push_back(img);
        const PagePictures pictures = decodePage(onPage, painter.transform());
        for (QWidget* w : items.drawn) {
            if (auto* img = qobject_cast<ImageControl*>(w)) {
                if (placeOf(*img).intersects(band)) drawThumbnail(painter, *img, pictures);
            } else if (auto* label = qobject_cast<AutoLabel*>(w)) {
                if (placeOf(*label).intersects(band)) drawLabel(painter, *label);
            }
        }
        painter.restore();
    }
    return painter.end();
}

}  // namespace av::sheetprint
