/*
 * Builds the HTML of a web album as UTF-8 bytes. The index page places each thumbnail, caption and
 * the title absolutely, at its sheet position converted from twips to CSS pixels. Each picture
 * page shows one picture with links to its neighbours and back to the index. Both kinds of page
 * start from head(), which embeds the one stylesheet, and use the file-name helpers for paths
 * inside the album folder. WebAlbumPaths prefixes those paths, so the same helpers serve an album
 * written as a folder and one written as a page with a "_files" folder beside it.
 */
#include "batch/WebAlbumPages.h"

#include <QFont>
#include <cmath>

namespace av::batch {

namespace {

// 1440 twips to the inch over 96 CSS pixels to the inch gives 15.
constexpr double kTwipsPerCssPixel = 15.0;

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// An invalid colour becomes CSS "transparent", so an unset colour lets what lies beneath show
// through; a valid one is written as #rrggbb, with its alpha dropped.
QString colour(const QColor& c) { return c.isValid() ? c.name(QColor::HexRgb) : QStringLiteral("transparent"); }

// CSS for a caption or the title in the style the sheet draws it.
QString labelCss(const sheetfile::Label& label, const QColor& sheetBackground) {
    // A default font stands in when the style names none, so its family and point size still give
    // values.
    QFont font;
    if (!label.style.font.isEmpty()) font.fromString(label.style.font);
    // The font's own name, then the installed fonts the program draws it with.
    QStringList families;
    // Each family is quoted after its quotes and backslashes are stripped, so no name can end its
    // quoted string early; a font with one substitute gives a list like 'A','B',sans-serif.
    for (const QString& f : QStringList{font.family()} + QFont::substitutes(font.family()))
        families << QLatin1Char('\'') + QString(f).remove(QLatin1Char('\'')).remove(QLatin1Char('\\')) +
                        QLatin1Char('\'');
    // A font sized in pixels has no point size (pointSizeF is -1), so 9pt is used instead;
    // positions are rounded, so a left of 1500 twips gives left:100px.
    QString css = QStringLiteral("left:%1px;top:%2px;font-family:%3,sans-serif;font-size:%4pt;color:%5;")
                      .arg(cssPixels(label.place.left))
                      .arg(cssPixels(label.place.top))
                      .arg(families.join(QLatin1Char(',')))
                      .arg(font.pointSizeF() > 0 ? font.pointSizeF() : 9.0)
                      .arg(colour(label.style.fore));
    if (font.bold()) css += QStringLiteral("font-weight:bold;");
    if (font.italic()) css += QStringLiteral("font-style:italic;");
    // An opaque label with no valid back colour takes the sheet's background, so it still hides
    // what lies under it rather than turning transparent.
    if (label.style.opaque)
        css += QStringLiteral("background:%1;")
                   .arg(colour(label.style.back.isValid() ? label.style.back : sheetBackground));
    if (label.style.border) css += QStringLiteral("border:1px solid #000;");
    return css;
}

// The .sheet box is relative, so its absolutely placed children measure from the sheet's corner,
// and border-box keeps a 1px border inside a thumbnail's size; labels keep their line breaks and
// spaces (white-space:pre).
const char kStyle[] =
    "html,body{margin:0;padding:0}"
    "body{font-family:sans-serif}"
    ".sheet{position:relative;margin:0}"
    ".sheet a,.sheet .frame,.sheet .label{position:absolute;display:block;box-sizing:border-box}"
    ".sheet img{display:block;width:100%;height:100%}"
    ".sheet .bordered{border:1px solid #000}"
    ".sheet .label{white-space:pre;line-height:1.2}"
    ".picture{margin:0;padding:1em;text-align:center}"
    ".picture img{max-width:100%;max-height:85vh;width:auto;height:auto}"
    ".picture figcaption{margin:.5em;white-space:pre-wrap}"
    "nav{text-align:center;padding:.5em}nav a{margin:0 1em}";

// Arrow keys and swipes follow the page's own prev/next/index links: the page works the
// same without it.
const char kNavigationScript[] =
    "(function(){"
    "function go(rel){var a=document.querySelector('a[rel~=\"'+rel+'\"]');if(a)location.href=a.href;}"
    "document.addEventListener('keydown',function(e){"
    "if(e.altKey||e.ctrlKey||e.metaKey)return;"
    "if(e.key==='ArrowLeft')go('prev');else if(e.key==='ArrowRight')go('next');"
    "else if(e.key==='ArrowUp'||e.key==='Escape')go('index');});"
    "var x=null,y=null;"
    "document.addEventListener('touchstart',function(e){if(e.touches.length===1){x=e.touches[0].clientX;"
    "y=e.touches[0].clientY;}},{passive:true});"
    "document.addEventListener('touchend',function(e){if(x===null)return;var t=e.changedTouches[0];"
    "var dx=t.clientX-x,dy=t.clientY-y;x=null;"
    "if(Math.abs(dx)>50&&Math.abs(dx)>2*Math.abs(dy))go(dx<0?'next':'prev');},{passive:true});"
    "})();";

// Opens every page with the doctype, the language, a viewport for small screens, the escaped title
// and the inline stylesheet; the caller writes the body and the closing tags.
QString head(const QString& title) {
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
               "<meta name=\"generator\" content=\"album-viewer\">\n<title>%1</title>\n<style>%2</style>\n</head>\n")
        .arg(escaped(title), QString::fromLatin1(kStyle));
}

// The sheet's title is used only when it is shown and not empty; otherwise a fixed default is
// used.
QString albumTitle(const sheetfile::SheetRecord& sheet) {
    return sheet.title.visible && !sheet.title.text.isEmpty() ? sheet.title.text : QStringLiteral("アルバム");
}

// A caption of only spaces counts as none, and the page is then named by its number, e.g. "No. 7".
QString pageTitle(const WebThumbnail& t) {
    return t.caption.trimmed().isEmpty() ? QStringLiteral("No. %1").arg(t.number) : t.caption.trimmed();
}

}  // namespace

// lround rounds halves away from zero: 1000 twips gives 66.67, so 67; 22.5 twips gives 1.5, so 2.
int cssPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerCssPixel)); }

QString thumbnailFile(int number, int scale) {
    return scale == 1 ? QStringLiteral("thumbs/%1.jpg").arg(number)
                      : QStringLiteral("thumbs/%1@%2x.jpg").arg(number).arg(scale);
}
QString pictureFile(int number) { return QStringLiteral("pictures/%1.jpg").arg(number); }
QString pictureFilePage(int number) { return QStringLiteral("pages/%1.html").arg(number); }

QByteArray indexPage(const sheetfile::SheetRecord& sheet, const std::vector<WebThumbnail>& thumbnails,
                     const WebAlbumPaths& paths) {
    const QString title = albumTitle(sheet);
    QString html = head(title);
    html += QStringLiteral("<body style=\"background:%1\">\n").arg(colour(sheet.background));
    // The heading for readers and search; the sheet's own title is drawn where it stands.
    html += QStringLiteral("<h1 style=\"position:absolute;left:-10000px\">%1</h1>\n").arg(escaped(title));
    // The sheet box takes the sheet's size, so its children land where they are on the sheet; the
    // body's colour fills any wider window around it.
    html += QStringLiteral("<main class=\"sheet\" style=\"width:%1px;height:%2px;background:%3\">\n")
                .arg(cssPixels(sheet.sheet.width))
                .arg(cssPixels(sheet.sheet.height))
                .arg(colour(sheet.background));
    // In the sheet's stacking order, so that what the sheet draws on top is on top here too.
    auto thumbnailHtml = [&](const WebThumbnail& t) {
        const QString box = QStringLiteral("left:%1px;top:%2px;width:%3px;height:%4px")
                                .arg(cssPixels(t.place.left))
                                .arg(cssPixels(t.place.top))
                                .arg(cssPixels(t.place.width))
                                .arg(cssPixels(t.place.height));
        // The leading space lets the class join "frame" or "thumb" in the same attribute.
        const QString cls = t.border ? QStringLiteral(" bordered") : QString();
        // A thumbnail without a picture becomes an empty div rather than a link, so nothing links
        // to a page that was never written; it keeps its frame and border.
        if (!t.hasPicture)
            return QStringLiteral("<div class=\"frame%1\" style=\"%2\" id=\"t%3\"></div>\n")
                .arg(cls, box)
                .arg(t.number);
        // The link leads to the picture's page, and srcset lets high-density screens load the @2x
        // file while others load the 1x file.
        return QStringLiteral(
                   "<a class=\"thumb%1\" id=\"t%2\" href=\"%3\" style=\"%4\"><img src=\"%5\" srcset=\"%5 1x, %6 2x\" "
                   "alt=\"%7\"></a>\n")
            .arg(cls)
            .arg(t.number)
            .arg(paths.filesFromIndex + pictureFilePage(t.number), box,
                 paths.filesFromIndex + thumbnailFile(t.number, 1), paths.filesFromIndex + thumbnailFile(t.number, 2),
                 escaped(pageTitle(t)));
    };
    auto captionHtml = [&](const sheetfile::Caption& c) {
        // A hidden caption, like a hidden title below, yields no markup and so takes no place in
        // the stacking.
        if (!c.label.visible) return QString();
        return QStringLiteral("<div class=\"label caption\" style=\"%1\">%2</div>\n")
            .arg(labelCss(c.label, sheet.background), escaped(c.label.text));
    };
    auto titleHtml = [&] {
        if (!sheet.title.visible) return QString();
        return QStringLiteral("<div class=\"label title\" style=\"%1\">%2</div>\n")
            .arg(labelCss(sheet.title, sheet.background), escaped(sheet.title.text));
    };
    // A linear search in which the first match wins, so a later thumbnail with the same number is
    // never drawn from a stacking entry.
    auto findThumbnail = [&](int n) -> const WebThumbnail* {
        for (const WebThumbnail& t : thumbnails)
            if (t.number == n) return &t;
        return nullptr;
    };
    auto findCaption = [&](int n) -> const sheetfile::Caption* {
        for (const sheetfile::Caption& c : sheet.captions)
            if (c.number == n) return &c;
        return nullptr;
    };
    // Absolutely placed siblings with no z-index paint in document order, so the stacking list's
    // order decides what lies on top; entries whose number matches nothing are skipped.
    if (!sheet.stacking.empty()) {
        for (const sheetfile::StackEntry& e : sheet.stacking) {
            if (e.kind == sheetfile::StackEntry::Kind::Thumbnail) {
                if (const WebThumbnail* t = findThumbnail(e.number)) html += thumbnailHtml(*t);
            } else if (e.kind == sheetfile::StackEntry::Kind::Caption) {
                if (const sheetfile::Caption* c = findCaption(e.number)) html += captionHtml(*c);
            } else {
                html += titleHtml();
            }
        }
    } else {
        // Without a stacking list, thumbnails come first, then captions, then the title, so
        // captions lie over thumbnails and the title lies over all.
        for (const WebThumbnail& t : thumbnails) html += thumbnailHtml(t);
        for (const sheetfile::Caption& c : sheet.captions) html += captionHtml(c);
        html += titleHtml();
    }
    html += QStringLiteral("</main>\n</body>\n</html>\n");
    // The bytes are UTF-8, to match the charset that head() declares.
    return html.toUtf8();
}

QByteArray picturePage(const sheetfile::SheetRecord& sheet, const std::vector<WebThumbnail>& thumbnails, std::size_t i,
                       const WebAlbumPaths& paths) {
    // `i` must be below thumbnails.size(); nothing here checks it.
    const WebThumbnail& t = thumbnails[i];
    // Neighbours that have a picture of their own.
    auto neighbour = [&](std::ptrdiff_t step) -> const WebThumbnail* {
        // Walks outward from i and skips thumbnails without a picture: with i = 2 and only
        // thumbnail 0 readable before it, prev is 0. At either end it gives null, so the first
        // page has no prev link and the last has no next link.
        for (auto k = static_cast<std::ptrdiff_t>(i) + step;
             k >= 0 && k < static_cast<std::ptrdiff_t>(thumbnails.size()); k += step)
            if (thumbnails[static_cast<std::size_t>(k)].hasPicture) return &thumbnails[static_cast<std::size_t>(k)];
        return nullptr;
    };
    const WebThumbnail* prev = neighbour(-1);
    const WebThumbnail* next = neighbour(1);
    const QString caption = pageTitle(t);
    QString html = head(caption + QStringLiteral(" - ") + albumTitle(sheet));
    html += QStringLiteral("<body>\n<nav>");
    // Neighbours are bare "N.html" because every picture page sits in the same pages folder.
    if (prev) html += QStringLiteral("<a rel=\"prev\" href=\"%1.html\">&larr; 前へ</a>").arg(prev->number);
    // The #tN anchor brings the index back to this thumbnail's place.
    html += QStringLiteral("<a rel=\"index\" href=\"%1#t%2\">一覧</a>").arg(paths.indexFromPage).arg(t.number);
    if (next) html += QStringLiteral("<a rel=\"next\" href=\"%1.html\">次へ &rarr;</a>").arg(next->number);
    // "../" climbs from pages/ to the album folder, which holds pictures/.
    html += QStringLiteral("</nav>\n<figure class=\"picture\"><img src=\"../%1\" alt=\"%2\">")
                .arg(pictureFile(t.number), escaped(caption));
    // The figcaption appears only for a non-blank caption; alt always carries the page title.
    if (!t.caption.trimmed().isEmpty())
        html += QStringLiteral("<figcaption>%1</figcaption>").arg(escaped(t.caption.trimmed()));
    html += QStringLiteral("</figure>\n<script>%1</script>\n</body>\n</html>\n")
                .arg(QString::fromLatin1(kNavigationScript));
    return html.toUtf8();
}

}  // namespace av::batch
