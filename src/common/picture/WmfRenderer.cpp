#include "common/picture/WmfRenderer.h"

#include "common/picture/WmfRecords.h"
#include "common/picture/WmfText.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QVector>

#include <cmath>
#include <list>
#include <mutex>

// libwmf's headers define short macro names (OPAQUE, TRANSPARENT, U16, ...): they come
// after every Qt header.
extern "C" {
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
}

namespace av::picture {

namespace {

// We do not count on libwmf being safe to run twice at once: one player at a time, which
// costs little as metafiles are small.
std::mutex& wmfMutex() {
    static std::mutex m;
    return m;
}

// Bitmaps inside one metafile may not expand past this (RLE bitmaps can claim a lot).
constexpr qint64 kBitmapBytesPerMetafile = 256LL * 1024 * 1024;

bool haveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

QByteArray faceBytes(const wmfFont* f) { return (f && f->lfFaceName) ? QByteArray(f->lfFaceName) : QByteArray(); }

// A Qt font for a metafile font, one unit high (the caller sets the size).
QFont qtFont(const wmfFont* f) {
    const QByteArray raw = faceBytes(f);
    const int charset = f ? f->lfCharSet : 0;
    const QString face = decodeWmfFaceName(raw, charset);
    QStringList families;
    if (!face.trimmed().isEmpty()) families << face.trimmed();
    if (isShiftJisFont(charset, raw)) {
        const bool mincho =
            face.contains(QStringLiteral("明朝")) || face.contains(QStringLiteral("Mincho"), Qt::CaseInsensitive);
        families << (mincho ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAPGothic"))
                 << (mincho ? QStringLiteral("IPAMincho") : QStringLiteral("IPAGothic"));
    }
    QFont font;
    if (!families.isEmpty()) font.setFamilies(families);
    if (f) {
        const int weight = f->lfWeight == 0 ? 400 : qBound(1, int(f->lfWeight), 1000);
        font.setWeight(QFont::Weight(weight));
        font.setItalic(f->lfItalic != 0);
        font.setUnderline(f->lfUnderline != 0);
        font.setStrikeOut(f->lfStrikeOut != 0);
    }
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QString decodeFor(const wmfFont* f, const QByteArray& raw) {
    return decodeWmfText(raw, f ? f->lfCharSet : 0, faceBytes(f));
}

QColor qc(const wmfRGB& c) { return QColor(c.r, c.g, c.b); }
QPointF qp(const wmfD_Coord& c) { return QPointF(c.x, c.y); }

struct Device {
    QPainter* painter = nullptr;  // null while libwmf scans
    QImage* target = nullptr;
    double sx = 1.0;
    double sy = 1.0;
    QStringList* texts = nullptr;
    bool fonts = false;
    QByteArray pendingLead;  // first byte of a double-byte character drawn on its own
    QPointF pendingPoint;
    std::list<QImage> bitmaps;  // pictures libwmf asked us to read; freed with the device
    qint64 bitmapBytes = 0;
    // The mapping of the first drawing's device context (logical to libwmf's units).
    bool mappingSeen = false;
    QPointF windowOrigin;
    QPointF unitsPerLogical;
    // For each font the metafile creates, in order: whether its height is the cell
    // height (positive lfHeight) rather than the character height. libwmf drops the sign.
    QVector<bool> cellHeights;
    int fontsMapped = 0;
};

// Marks a font whose height is a cell height (libwmf's user_data is ours to use).
char kCellHeightTag;
bool isCellHeight(const wmfFont* f) { return f && f->user_data == &kCellHeightTag; }

Device* dev(wmfAPI* api) { return static_cast<Device*>(api->device_data); }

// The device for a drawing call, or null when nothing is to be painted (while libwmf
// scans, or while we only look at how the metafile maps its coordinates).
Device* drawing(wmfAPI* api, const wmfDC* dc) {
    Device* d = dev(api);
    if (!d) return nullptr;
    if (!d->mappingSeen && dc) {
        d->mappingSeen = true;
        d->windowOrigin = QPointF(dc->Window.Ox, dc->Window.Oy);
        // libwmf turns the unit negative for fixed mapping modes with a negative extent.
        const bool scaled = dc->map_mode == 7 || dc->map_mode == 8;  // MM_ISOTROPIC, MM_ANISOTROPIC
        d->unitsPerLogical = QPointF(dc->pixel_width * (!scaled && dc->Window.width < 0 ? -1 : 1),
                                     dc->pixel_height * (!scaled && dc->Window.height < 0 ? -1 : 1));
    }
    return d->painter ? d : nullptr;
}

// --- pens, brushes and raster operations -------------------------------------------------

QPen makePen(const Device& d, const wmfDC* dc) {
    const wmfPen* p = dc->pen;
    if (!p || WMF_PEN_STYLE(p) == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(qc(p->lopnColor));
    const double w = (std::abs(p->width) + std::abs(p->height)) / 2.0;
    const double px = w * (std::abs(d.sx) + std::abs(d.sy)) / 2.0;
    if (!(px >= 1.0)) {  // thinner than a pixel: one device pixel, as the screen draws it
        pen.setCosmetic(true);
        pen.setWidthF(1.0);
    } else {
        pen.setWidthF(w);
    }
    switch (WMF_PEN_STYLE(p)) {
        case PS_DASH:
            pen.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
        case PS_ALTERNATE:
            pen.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            pen.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            pen.setStyle(Qt::SolidLine);
            break;
    }
    switch (WMF_PEN_ENDCAP(p)) {
        case PS_ENDCAP_SQUARE:
            pen.setCapStyle(Qt::SquareCap);
            break;
        case PS_ENDCAP_FLAT:
            pen.setCapStyle(Qt::FlatCap);
            break;
        default:
            pen.setCapStyle(Qt::RoundCap);
            break;
    }
    switch (WMF_PEN_JOIN(p)) {
        case PS_JOIN_BEVEL:
            pen.setJoinStyle(Qt::BevelJoin);
            break;
        case PS_JOIN_MITER:
            pen.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            pen.setJoinStyle(Qt::RoundJoin);
            break;
    }
    return pen;
}

QBrush makeBrush(const Device& d, const wmfDC* dc) {
    const wmfBrush* b = dc->brush;
    if (!b) return Qt::NoBrush;
    const QColor color = qc(b->lbColor);
    switch (WMF_BRUSH_STYLE(b)) {
        case BS_NULL:
            return Qt::NoBrush;
        case BS_HATCHED: {
            static const Qt::BrushStyle hatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                   Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            return QBrush(color, b->lbHatch < 6 ? hatch[b->lbHatch] : Qt::SolidPattern);
        }
        case BS_PATTERN:
        case BS_DIBPATTERN:
        case BS_DIBPATTERNPT:
        case BS_DIBPATTERN8X8:
        case BS_PATTERN8X8:
            if (b->bmp.data) {
                QBrush brush(*static_cast<const QImage*>(b->bmp.data));
                // Patterns repeat in device pixels, whatever the scale of the drawing.
                brush.setTransform(QTransform::fromScale(1.0 / d.sx, 1.0 / d.sy));
                return brush;
            }
            return color;
        default:
            return color;
    }
}

// Sets the painter up for the binary raster operation of the device context. Returns
// false when nothing is to be drawn (R2_NOP); `forced` receives black or white for the
// operations that paint a fixed colour.
bool applyRop2(QPainter& p, int rop, QColor* forced) {
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    switch (rop) {
        case R2_NOP:
            return false;
        case R2_BLACK:
            *forced = Qt::black;
            break;
        case R2_WHITE:
            *forced = Qt::white;
            break;
        case R2_NOT:
            *forced = Qt::white;
            p.setCompositionMode(QPainter::CompositionMode_Difference);
            break;
        case R2_XORPEN:
        case R2_NOTXORPEN:
            p.setCompositionMode(QPainter::CompositionMode_Difference);
            break;
        case R2_MASKPEN:
        case R2_MASKPENNOT:
        case R2_MASKNOTPEN:
            p.setCompositionMode(QPainter::CompositionMode_Darken);
            break;
        case R2_MERGEPEN:
        case R2_MERGEPENNOT:
        case R2_MERGENOTPEN:
            p.setCompositionMode(QPainter::CompositionMode_Lighten);
            break;
        default:
            break;
    }
    return true;
}

// Fills and outlines a path with the context's brush and pen.
void paintPath(wmfAPI* api, const wmfDC* dc, const QPainterPath& path, bool fill, bool stroke) {
    Device* d = drawing(api, dc);
    if (!d) return;
    QPainter& p = *d->painter;
    QColor forced;
    if (!applyRop2(p, dc->ROPmode, &forced)) return;
    p.setBackgroundMode(dc->bgmode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p.setBackground(qc(dc->bgcolor));
    QBrush brush = fill ? makeBrush(*d, dc) : QBrush(Qt::NoBrush);
    QPen pen = stroke ? makePen(*d, dc) : QPen(Qt::NoPen);
    if (forced.isValid()) {
        if (brush.style() != Qt::NoBrush) brush = QBrush(forced);
        if (pen.style() != Qt::NoPen) pen.setColor(forced);
    }
    p.setBrush(brush);
    p.setPen(pen);
    p.drawPath(path);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

Qt::FillRule fillRule(const wmfDC* dc) { return dc->polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

QRectF rectOf(const wmfD_Coord& tl, const wmfD_Coord& br) { return QRectF(qp(tl), qp(br)).normalized(); }

// The parameter angle of a point on an ellipse, as Qt's arc functions count it.
double arcAngle(const wmfD_Coord& rel, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return 0.0;
    return std::atan2(-rel.y / ry, rel.x / rx) * 180.0 / M_PI;
}

// --- the device functions libwmf calls ------------------------------------------------------

void drawPixel(wmfAPI* api, wmfDrawPixel_t* px) {
    Device* d = drawing(api, px->dc);
    if (!d) return;
    d->painter->fillRect(QRectF(px->pt.x, px->pt.y, px->pixel_width, px->pixel_height), qc(px->color));
}

void drawArcKind(wmfAPI* api, wmfDrawArc_t* a, int kind) {  // 0 arc, 1 pie, 2 chord
    const QRectF r = rectOf(a->TL, a->BR);
    const double rx = r.width() / 2, ry = r.height() / 2;
    const double start = arcAngle(a->start, rx, ry);
    double sweep = arcAngle(a->end, rx, ry) - start;
    while (sweep <= 0) sweep += 360.0;  // counter-clockwise from start to end
    QPainterPath path;
    if (kind == 1) {
        path.moveTo(r.center());
        path.arcTo(r, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(r, start);
        path.arcTo(r, start, sweep);
        if (kind == 2) path.closeSubpath();
    }
    paintPath(api, a->dc, path, kind != 0, true);
}

void drawArc(wmfAPI* api, wmfDrawArc_t* a) { drawArcKind(api, a, 0); }
void drawPie(wmfAPI* api, wmfDrawArc_t* a) { drawArcKind(api, a, 1); }
void drawChord(wmfAPI* api, wmfDrawArc_t* a) { drawArcKind(api, a, 2); }

void drawEllipse(wmfAPI* api, wmfDrawArc_t* a) {
    QPainterPath path;
    path.addEllipse(rectOf(a->TL, a->BR));
    paintPath(api, a->dc, path, true, true);
}

void drawLine(wmfAPI* api, wmfDrawLine_t* l) {
    QPainterPath path(qp(l->from));
    path.lineTo(qp(l->to));
    paintPath(api, l->dc, path, false, true);
}

QPolygonF polygonOf(const wmfD_Coord* pts, int count) {
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly << qp(pts[i]);
    return poly;
}

void polyLine(wmfAPI* api, wmfPolyLine_t* pl) {
    if (pl->count < 2) return;
    QPainterPath path;
    path.addPolygon(polygonOf(pl->pt, pl->count));
    paintPath(api, pl->dc, path, false, true);
}

void drawPolygon(wmfAPI* api, wmfPolyLine_t* pl) {
    if (pl->count < 2) return;
    QPainterPath path;
    path.setFillRule(fillRule(pl->dc));
    path.addPolygon(polygonOf(pl->pt, pl->count));
    path.closeSubpath();
    paintPath(api, pl->dc, path, true, true);
}

void drawPolyPolygon(wmfAPI* api, wmfPolyPoly_t* pp) {
    QPainterPath path;
    path.setFillRule(fillRule(pp->dc));
    for (int i = 0; i < pp->npoly; ++i) {
        if (!pp->pt[i] || pp->count[i] < 2) continue;
        path.addPolygon(polygonOf(pp->pt[i], pp->count[i]));
        path.closeSubpath();
    }
    paintPath(api, pp->dc, path, true, true);
}

void drawRectangle(wmfAPI* api, wmfDrawRectangle_t* r) {
    QPainterPath path;
    const QRectF rect = rectOf(r->TL, r->BR);
    if (r->width > 0 && r->height > 0)
        path.addRoundedRect(rect, r->width / 2.0, r->height / 2.0);
    else
        path.addRect(rect);
    paintPath(api, r->dc, path, true, true);
}

void ropDraw(wmfAPI* api, wmfROP_Draw_t* r) {
    Device* d = drawing(api, r->dc);
    if (!d) return;
    QPainter& p = *d->painter;
    const QRectF rect = rectOf(r->TL, r->BR);
    switch (r->ROP) {
        case BLACKNESS:
            p.fillRect(rect, Qt::black);
            break;
        case WHITENESS:
            p.fillRect(rect, Qt::white);
            break;
        case DSTINVERT:
            p.setCompositionMode(QPainter::CompositionMode_Difference);
            p.fillRect(rect, Qt::white);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case PATINVERT:
            p.setCompositionMode(QPainter::CompositionMode_Difference);
            p.fillRect(rect, makeBrush(*d, r->dc));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case 0x00AA0029:
            break;  // destination left as it is
        default:
            p.fillRect(rect, makeBrush(*d, r->dc));
            break;
    }
}

void bmpRead(wmfAPI* api, wmfBMP_Read_t* r) {
    r->bmp.data = nullptr;
    r->bmp.width = 0;
    r->bmp.height = 0;
    Device* d = dev(api);
    if (!d || d->bitmapBytes > kBitmapBytesPerMetafile) return;
    QImage img = dibToImage(r->buffer, r->length);
    if (img.isNull() || img.width() > 0xFFFF || img.height() > 0xFFFF) return;
    d->bitmapBytes += img.sizeInBytes();
    if (d->bitmapBytes > kBitmapBytesPerMetafile) return;
    d->bitmaps.push_back(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    r->bmp.width = static_cast<U16>(img.width());
    r->bmp.height = static_cast<U16>(img.height());
    r->bmp.data = &d->bitmaps.back();
}

void bmpFree(wmfAPI*, wmfBMP* b) { b->data = nullptr; }  // the device owns the pixels

void bmpDraw(wmfAPI* api, wmfBMP_Draw_t* b) {
    Device* d = drawing(api, b->dc);
    if (!d || !b->bmp.data) return;
    QImage img = *static_cast<const QImage*>(b->bmp.data);
    const QRect src(b->crop.x, b->crop.y, b->crop.w, b->crop.h);
    const QRectF dst(b->pt.x, b->pt.y, b->crop.w * b->pixel_width, b->crop.h * b->pixel_height);
    QPainter& p = *d->painter;
    switch (b->type) {
        case SRCAND:
            p.setCompositionMode(QPainter::CompositionMode_Darken);
            break;
        case SRCPAINT:
            p.setCompositionMode(QPainter::CompositionMode_Lighten);
            break;
        case SRCINVERT:
            p.setCompositionMode(QPainter::CompositionMode_Difference);
            break;
        case NOTSRCCOPY:
            img.invertPixels();
            break;
        default:
            break;
    }
    p.drawImage(dst, img, src);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Where the baseline starts. libwmf moved the reference point by rough guesses of the
// ascent (a full font height for top alignment, a third of it below for bottom
// alignment); with the real font we put it where the font's metrics say.
double baselineCorrection(int textAlign, double heightPx, const QFontMetricsF& fm) {
    if ((textAlign & TA_BASELINE) == TA_BASELINE) return 0.0;  // TA_BASELINE holds TA_BOTTOM's bit
    if (textAlign & TA_BOTTOM) return heightPx / 3.0 - fm.descent();
    return -heightPx + fm.ascent();  // TA_TOP
}

// How wide the glyphs are drawn against the font's own shape. The metafile's logical
// units may be scaled differently across and down (and so is our drawing of it); a font
// made with an explicit average character width is stretched to that width; and where
// the metafile spaces its characters closer than the font's advances (libwmf then lowers
// the width ratio it passes on) the glyphs are narrowed to fit, as its maker saw them.
double horizontalScale(const Device& d, const wmfDrawText_t* t, const QFontMetricsF& fm) {
    const wmfFont* f = t->dc->font;
    const double sx = std::abs(d.sx), sy = std::abs(d.sy);
    const double pw = std::abs(t->dc->pixel_width), ph = std::abs(t->dc->pixel_height);
    double scale = (ph > 0 && sy > 0 && pw > 0) ? (pw * sx) / (ph * sy) : 1.0;
    if (!f || f->lfHeight == 0) return scale;
    const double ratio = double(f->lfWidth) / double(f->lfHeight);
    if (std::abs(ratio - 1.0) > 0.01 && fm.averageCharWidth() > 0 && ph > 0)
        scale = f->lfWidth * pw * sx / fm.averageCharWidth();
    if (t->font_ratio > 0 && t->font_ratio < ratio * 0.999 && sy > 0) scale = std::min(scale, t->font_ratio * sx / sy);
    return std::clamp(scale, 0.05, 20.0);
}

float stringWidth(wmfAPI*, wmfFont* f, char* str);

// Where a centred or right-aligned string starts. libwmf moved the reference point back
// by the string's width, reckoned in the units of the font's height: when the metafile
// scales across and down differently that width is off, and we put the difference back.
// (A string drawn letter by letter was moved by its spacing, which is right.)
double alignmentCorrection(wmfAPI* api, const Device& d, const wmfDrawText_t* t, double drawnWidthPx) {
    const int align = t->dc->textalign & TA_CENTER;
    if ((align != TA_CENTER && align != TA_RIGHT) || qstrlen(t->str) < 2) return 0.0;
    const double libWidth = stringWidth(api, t->dc->font, t->str) * t->font_height * t->font_ratio;
    const double theta = -(t->dc->font ? t->dc->font->lfEscapement : 0) / 10.0 * M_PI / 180.0;
    const double libWidthPx = libWidth * std::hypot(d.sx * std::cos(theta), d.sy * std::sin(theta));
    return (align == TA_CENTER ? 0.5 : 1.0) * (libWidthPx - drawnWidthPx);
}

void drawText(wmfAPI* api, wmfDrawText_t* t) {
    Device* d = drawing(api, t->dc);
    if (!d || !t->str) return;
    const wmfDC* dc = t->dc;
    const wmfFont* f = dc->font;
    QByteArray raw(t->str);
    QPointF at = qp(t->pt);
    // With per-character spacing libwmf hands over one byte at a time, which cuts a
    // double-byte character in two: keep the lead byte and draw it with its partner.
    if (isShiftJisFont(f ? f->lfCharSet : 0, faceBytes(f))) {
        if (!d->pendingLead.isEmpty()) {
            if (raw.size() == 1) {
                raw.prepend(d->pendingLead);
                at = d->pendingPoint;
            }
            d->pendingLead.clear();
        } else if (raw.size() == 1 && isShiftJisLead(uchar(raw[0]))) {
            d->pendingLead = raw;
            d->pendingPoint = at;
            return;
        }
    }
    const QString text = decodeFor(f, raw);
    if (d->texts) d->texts->append(text);
    if (text.isEmpty() || !d->fonts) return;

    QPainter& p = *d->painter;
    p.save();
    // ETO_OPAQUE fills the given rectangle with the background colour; ETO_CLIPPED keeps
    // the text inside it. Our fonts are not the ones the metafile was made with and may
    // reach a little further, so the clip leaves them some room.
    const QRectF box = rectOf(t->TL, t->BR);
    if ((t->flags & ETO_OPAQUE) && !box.isEmpty()) p.fillRect(box, qc(dc->bgcolor));
    if ((t->flags & ETO_CLIPPED) && !box.isEmpty()) {
        const double room = std::abs(t->font_height) * 0.25;
        p.setClipRect(box.adjusted(-room, -room, room, room), Qt::IntersectClip);
    }
    // In opaque mode the background goes behind the whole string. A string drawn letter
    // by letter gets the outline libwmf passes with its first letter; a whole string,
    // the box its font's metrics give (below).
    const bool wholeString = qstrlen(t->str) >= 2;
    const bool opaque = dc->bgmode == OPAQUE && !(t->flags & ETO_OPAQUE);
    if (opaque && !wholeString) {
        const QPolygonF outline{qp(t->bbox.TL), qp(t->bbox.TR), qp(t->bbox.BR), qp(t->bbox.BL)};
        if (!outline.boundingRect().isEmpty()) {
            QPainterPath path;
            path.addPolygon(outline);
            p.fillPath(path, qc(dc->bgcolor));
        }
    }

    const double heightPx = std::abs(t->font_height * d->sy);
    if (heightPx >= 0.5 && heightPx < 100000.0) {
        QFont font = qtFont(f);
        font.setPixelSize(qMax(1, int(std::lround(heightPx))));
        if (isCellHeight(f)) {  // the height given is ascent plus descent
            const QFontMetricsF cell(font, d->target);
            font.setPixelSize(
                qMax(1, int(std::lround(heightPx * heightPx / std::max(1.0, cell.ascent() + cell.descent())))));
        }
        const QFontMetricsF fm(font, d->target);
        const double angle = (f ? f->lfEscapement : 0) / 10.0;
        const double xscale = horizontalScale(*d, t, fm);
        const QPointF origin = p.transform().map(at);
        p.resetTransform();
        p.translate(origin);
        p.rotate(-angle);
        p.scale(xscale, 1.0);
        const double advance = fm.horizontalAdvance(text);
        const QPointF start(alignmentCorrection(api, *d, t, advance * xscale) / xscale,
                            baselineCorrection(dc->textalign, heightPx, fm));
        if (opaque && wholeString)
            p.fillRect(QRectF(start.x(), start.y() - fm.ascent(), advance, fm.ascent() + fm.descent()),
                       qc(dc->bgcolor));
        p.setFont(font);
        p.setBackgroundMode(Qt::TransparentMode);  // the background is filled by us
        p.setPen(qc(dc->textcolor));
        p.drawText(start, text);
    }
    p.restore();
}

void regionClip(wmfAPI* api, wmfPolyRectangle_t* r) {
    Device* d = drawing(api, r->dc);
    if (!d) return;
    if (r->count == 0) {
        d->painter->setClipping(false);
        return;
    }
    QPainterPath path;
    for (unsigned i = 0; i < r->count; ++i) path.addRect(rectOf(r->TL[i], r->BR[i]));
    d->painter->setClipPath(path, Qt::ReplaceClip);
}

void regionPaint(wmfAPI* api, wmfPolyRectangle_t* r) {
    QPainterPath path;
    for (unsigned i = 0; i < r->count; ++i) path.addRect(rectOf(r->TL[i], r->BR[i]));
    paintPath(api, r->dc, path, true, false);
}

void regionFrame(wmfAPI* api, wmfPolyRectangle_t* r) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (unsigned i = 0; i < r->count; ++i) {
        const QRectF outer = rectOf(r->TL[i], r->BR[i]);
        path.addRect(outer);
        const QRectF inner = outer.adjusted(r->width, r->height, -r->width, -r->height);
        if (inner.isValid()) path.addRect(inner);
    }
    paintPath(api, r->dc, path, true, false);
}

void deviceEnd(wmfAPI* api) {
    if (Device* d = dev(api)) d->pendingLead.clear();
}

// --- fonts for libwmf's own text measuring -------------------------------------------------

void fontMap(wmfAPI* api, wmfFont* font) {
    Device* d = dev(api);
    const int i = d ? d->fontsMapped++ : -1;
    font->user_data = (d && i < d->cellHeights.size() && d->cellHeights[i]) ? &kCellHeightTag : nullptr;
}

void deviceBegin(wmfAPI* api) {
    if (Device* d = dev(api)) d->fontsMapped = 0;
}

// Width of a string for a font one point high (libwmf uses it to align text).
float stringWidth(wmfAPI*, wmfFont* f, char* str) {
    const QByteArray raw(str ? str : "");
    const QString text = decodeFor(f, raw);
    if (!haveFonts()) {
        double w = 0;
        for (QChar c : text) w += c.unicode() >= 0x2E80 ? 1.0 : 0.55;
        return float(w);
    }
    QFont font = qtFont(f);
    font.setPixelSize(256);
    const QFontMetricsF fm(font);
    if (isCellHeight(f)) return float(fm.horizontalAdvance(text) / std::max(1.0, fm.ascent() + fm.descent()));
    return float(fm.horizontalAdvance(text) / 256.0);
}

void setUpDevice(wmfAPI* api) {
    auto* fr = static_cast<wmfFunctionReference*>(api->function_reference);
    fr->device_begin = deviceBegin;
    fr->device_end = deviceEnd;
    fr->draw_pixel = drawPixel;
    fr->draw_pie = drawPie;
    fr->draw_chord = drawChord;
    fr->draw_arc = drawArc;
    fr->draw_ellipse = drawEllipse;
    fr->draw_line = drawLine;
    fr->poly_line = polyLine;
    fr->draw_polygon = drawPolygon;
    fr->draw_polypolygon = drawPolyPolygon;
    fr->draw_rectangle = drawRectangle;
    fr->rop_draw = ropDraw;
    fr->bmp_draw = bmpDraw;
    fr->bmp_read = bmpRead;
    fr->bmp_free = bmpFree;
    fr->draw_text = drawText;
    fr->region_frame = regionFrame;
    fr->region_paint = regionPaint;
    fr->region_clip = regionClip;
    // Flood fills need the pixels already drawn at the metafile's own resolution; they
    // are left out (no file of ours uses them).
    auto* fd = static_cast<wmfFontData*>(wmf_malloc(api, sizeof(wmfFontData)));
    if (!fd) return;
    fd->map = fontMap;
    fd->stringwidth = stringWidth;
    fd->user_data = nullptr;
    api->font_data = fd;
    api->device_data = nullptr;
}

// One libwmf handle over a metafile held in memory, scanned and ready to play.
class Player {
public:
    explicit Player(const QByteArray& bytes) : bytes_(bytes) {
        wmfAPI_Options options{};
        options.function = setUpDevice;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_lite_create(&api_, flags, &options) != wmf_E_None || !api_) {
            api_ = nullptr;
            error_ = QStringLiteral("WMFを読み込む準備ができません。");
            return;
        }
        api_->device_data = &device_;
        device_.cellHeights = fontCellHeights(bytes_);
        bytes_.detach();
        if (wmf_mem_open(api_, reinterpret_cast<unsigned char*>(bytes_.data()), bytes_.size()) != wmf_E_None) {
            error_ = QStringLiteral("WMFとして読み込めません。");
            return;
        }
        opened_ = true;
        device_.fonts = haveFonts();
        if (wmf_scan(api_, 0, &bbox_) != wmf_E_None) {
            error_ = QStringLiteral("WMFとして読み込めません（記録が壊れています）。");
            return;
        }
        const double w = bbox_.BR.x - bbox_.TL.x, h = bbox_.BR.y - bbox_.TL.y;
        if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)) {
            error_ = QStringLiteral("WMFに描くものがありません。");
            return;
        }
        scanned_ = true;
    }
    ~Player() {
        if (!api_) return;
        if (opened_) wmf_mem_close(api_);
        wmf_lite_destroy(api_);
    }
    bool ok() const { return scanned_; }
    QString error() const { return error_; }
    bool placeable() const { return api_ && api_->File->placeable; }
    QRectF extent() const { return rectOf(bbox_.TL, bbox_.BR); }

    // The rectangle the picture covers, in libwmf's units: the placeable header's frame
    // when the metafile's own mapping puts nearly all of the drawing inside it (the frame
    // gives the margins and the shape), else the extent of what is drawn, so that a
    // drawing spilling out of a careless frame is still shown whole.
    QRectF frame() {
        if (frameKnown_) return frame_;
        frameKnown_ = true;
        frame_ = extent();
        if (!placeable()) return frame_;
        // A dry play, painting nothing, shows how the metafile maps its coordinates.
        wmfD_Rect bbox = bbox_;
        device_.painter = nullptr;
        device_.mappingSeen = false;
        if (wmf_play(api_, 0, &bbox) != wmf_E_None || !device_.mappingSeen) return frame_;
        const wmfPlaceableMetaHeader* h = api_->File->pmh;
        const QPointF o = device_.windowOrigin, u = device_.unitsPerLogical;
        auto map = [&](double x, double y) { return QPointF((x - o.x()) * u.x(), (y - o.y()) * u.y()); };
        const QRectF f = QRectF(map(h->Left, h->Top), map(h->Right, h->Bottom)).normalized();
        const QRectF common = f.intersected(frame_);
        const bool finite =
            std::isfinite(f.left()) && std::isfinite(f.top()) && std::isfinite(f.width()) && std::isfinite(f.height());
        if (finite && !f.isEmpty() && common.width() * common.height() >= 0.85 * frame_.width() * frame_.height())
            frame_ = f;
        return frame_;
    }

    QSize naturalSize() const {
        float w = 0, h = 0;
        if (wmf_size(api_, &w, &h) != wmf_E_None) return {};
        double unitsPerInch;
        if (placeable())
            unitsPerInch = api_->File->pmh->Inch;
        else
            unitsPerInch = (double(w) * h < 1024.0 * 1024.0) ? 72.0 : 1440.0;
        if (!(unitsPerInch > 0)) unitsPerInch = 1440.0;
        const double pw = std::abs(w) * 96.0 / unitsPerInch, ph = std::abs(h) * 96.0 / unitsPerInch;
        if (!std::isfinite(pw) || !std::isfinite(ph) || pw > 1e6 || ph > 1e6) return {};
        return QSize(int(std::lround(pw)), int(std::lround(ph)));
    }

    QImage play(QSize size, QStringList* texts) {
        const QRectF f = frame();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) return {};
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        device_.sx = size.width() / f.width();
        device_.sy = size.height() / f.height();
        QTransform toImage;
        toImage.scale(device_.sx, device_.sy);
        toImage.translate(-f.left(), -f.top());
        painter.setTransform(toImage);
        device_.painter = &painter;
        device_.target = &image;
        device_.texts = texts;
        wmfD_Rect bbox = bbox_;
        const bool played = wmf_play(api_, 0, &bbox) == wmf_E_None;
        device_.painter = nullptr;
        painter.end();
        // A metafile that breaks off part way still shows what it drew before.
        if (!played && isBlank(image)) return {};
        return image;
    }

private:
    static bool isBlank(const QImage& img) {
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(line[x]) != 0) return false;
        }
        return true;
    }

    QByteArray bytes_;
    wmfAPI* api_ = nullptr;
    Device device_;
    wmfD_Rect bbox_{};
    QRectF frame_;
    bool frameKnown_ = false;
    bool opened_ = false;
    bool scanned_ = false;
    QString error_;
};

}  // namespace

WmfInfo probeWmf(const QByteArray& bytes) {
    WmfInfo info;
    if (!looksLikeWmf(bytes)) {
        info.error = QStringLiteral("WMFではありません。");
        return info;
    }
    if (!headerFitsFile(bytes)) {
        info.error = QStringLiteral("WMFとして読み込めません（見出しが壊れています）。");
        return info;
    }
    std::lock_guard lock(wmfMutex());
    Player player(bytes);
    if (!player.ok()) {
        info.error = player.error();
        return info;
    }
    info.placeable = player.placeable();
    info.naturalSize = player.naturalSize();
    info.ok = true;
    return info;
}

QImage renderWmf(const QByteArray& bytes, QSize size, QStringList* drawnTexts) {
    if (size.isEmpty() || !looksLikeWmf(bytes) || !headerFitsFile(bytes)) return {};
    std::lock_guard lock(wmfMutex());
    Player player(bytes);
    if (!player.ok()) return {};
    return player.play(size, drawnTexts);
}

}  // namespace av::picture
