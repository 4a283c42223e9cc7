/*
 * Turns the command line into MakeOptions in two passes. A first scan looks for --help ahead of
 * any "--" and returns at once. Otherwise each argument is read as a picture path or as an option
 * with its value, and the target's ending then decides the output. Only the first problem found is
 * kept in error, so later checks never replace it. Paths become absolute against the folder given,
 * file: URLs included, and word options map through the tables here to the menu positions that
 * MakeOptions holds.
 */
#include "batch/MakeOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <map>

namespace av::batch {

namespace {

// Each value is a position in the main window's caption menu (m11, triggered by MakeCommand), so
// the numbers must follow that menu's order.
const std::map<QString, int> kCaptionKinds{{QStringLiteral("none"), 0}, {QStringLiteral("name"), 1},
                                           {QStringLiteral("path"), 2}, {QStringLiteral("date"), 3},
                                           {QStringLiteral("size"), 4}, {QStringLiteral("number"), 5}};
const std::map<QString, int> kSpacings{{QStringLiteral("fit"), 0}, {QStringLiteral("equal"), 1}};
const std::map<QString, metadata::PlacingOrder> kOrders{
    {QStringLiteral("given"), metadata::PlacingOrder::AsGiven},
    {QStringLiteral("name"), metadata::PlacingOrder::ByName},
    {QStringLiteral("date"), metadata::PlacingOrder::ByDateTaken},
    {QStringLiteral("modified"), metadata::PlacingOrder::ByModified}};
// Keys are matched as typed: "1.0" or "2.0" are not found and fail.
const std::map<QString, int> kSheetWidths{
    {QStringLiteral("1"), 0}, {QStringLiteral("1.2"), 1}, {QStringLiteral("1.5"), 2}, {QStringLiteral("2"), 3}};

// "WxH" with two whole numbers from 1 to `most`.
bool readSize(const QString& text, int most, int* w, int* h) {
    // Only a lowercase x separates, so "1920X1080" gives one part and fails.
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() != 2) return false;
    bool okW = false, okH = false;
    *w = parts[0].toInt(&okW);
    *h = parts[1].toInt(&okH);
    // Example: "2400x1800" with most 32767 gives 2400 and 1800, while "0x10" or "40000x1" fail; w
    // and h are written either way.
    return okW && okH && *w >= 1 && *h >= 1 && *w <= most && *h <= most;
}

QString absolute(const QString& path, const QString& currentFolder) {
    if (path.startsWith(QLatin1String("file:"))) {
        const QUrl url(path);
        if (url.isLocalFile()) return QDir::cleanPath(url.toLocalFile());
    }
    // cleanPath drops "." and ".." segments and doubled slashes: "pics/../a.jpg" from /home/u
    // gives /home/u/a.jpg.
    return QDir::cleanPath(QDir(currentFolder).absoluteFilePath(path));
}

// What the target's ending asks for; nothing for an ending the command does not write.
std::optional<Output> outputFor(const QString& given, const QString& path) {
    // The name as typed is checked because cleanPath removes a trailing slash; "out/" means a web
    // album even before the folder exists.
    if (given.endsWith(QLatin1Char('/')) || QFileInfo(path).isDir()) return Output::WebAlbum;
    // The ending is taken after the last dot and lowercased: "Trip.v2.PNG" writes a PNG album.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return Output::AlbumPng;
    if (suffix == QLatin1String("bmp")) return Output::AlbumBmp;
    if (suffix == QLatin1String("pdf")) return Output::Pdf;
    if (suffix == QLatin1String("avsheet")) return Output::SheetFile;
    // A name without an ending, such as "site", is a web album too; any other ending, ".jpg" say,
    // gives nothing and so an error.
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix.isEmpty()) return Output::WebAlbum;
    return std::nullopt;
}

}  // namespace

// Stops at "--", so a picture named "--make" after it does not start the command; "--make=" with
// no value still counts.
bool isMakeCommand(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (a == QLatin1String("--")) return false;
        if (a == QLatin1String("--make") || a.startsWith(QLatin1String("--make="))) return true;
    }
    return false;
}

MakeOptions parseMakeOptions(const QStringList& arguments, const QString& currentFolder) {
    MakeOptions o;
    for (const QString& a : arguments) {
        if (a == QLatin1String("--")) break;
        if (a == QLatin1String("--help")) o.help = true;
    }
    // --help before "--" wins over every error, even a missing target.
    if (o.help) return o;
    bool optionsEnded = false;
    QString givenTarget;
    // Options that shape how new pictures are laid out.
    static const QStringList kLayoutOptions{"--box", "--caption", "--spacing", "--sheet-width", "--order"};
    // Each layout option once, in the order first used, for the --sheet check at the end.
    QStringList layoutOptions;
    // Keeps the first reason only; later failures are dropped.
    auto fail = [&o](const QString& why) {
        if (o.error.isEmpty()) o.error = why;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (optionsEnded || !a.startsWith(QLatin1String("--"))) {
            // A lone "-" is taken as a picture path, "-x" before "--" is an unknown option, and
            // empty arguments are dropped.
            if (!optionsEnded && a.size() > 1 && a.startsWith(QLatin1Char('-')))
                fail(QStringLiteral("unknown option: %1").arg(a));
            else if (!a.isEmpty())
                o.pictures << absolute(a, currentFolder);
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // "--name value" or "--name=value"
        QString name = a, value;
        bool hasValue = false;
        // Split at the first "=", so the value may hold "=": "--title=a=b" gives the title "a=b".
        if (const qsizetype eq = a.indexOf(QLatin1Char('=')); eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
            hasValue = true;
        }
        static const QStringList kWithValue{"--make",  "--sheet",       "--settings", "--box",    "--caption",
                                            "--title", "--sheet-width", "--spacing",  "--screen", "--order"};
        if (!kWithValue.contains(name)) {
            fail(QStringLiteral("unknown option: %1").arg(a));
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                fail(QStringLiteral("%1 needs a value").arg(name));
                continue;
            }
            // Without "=", the next argument is the value whatever it looks like: "--title --box"
            // titles the album "--box".
            value = arguments[++i];
        }
        // Recorded even when its value is bad, so the --sheet check still sees it.
        if (kLayoutOptions.contains(name) && !layoutOptions.contains(name)) layoutOptions << name;
        if (name == QLatin1String("--make")) {
            // A second --make is reported, but its value still replaces the target.
            if (!o.target.isEmpty()) fail(QStringLiteral("--make given twice"));
            // Kept as typed for outputFor's trailing slash and for the error text.
            givenTarget = value;
            o.target = value.isEmpty() ? QString() : absolute(value, currentFolder);
        } else if (name == QLatin1String("--sheet")) {
            o.sheet = absolute(value, currentFolder);
        } else if (name == QLatin1String("--settings")) {
            o.settings = absolute(value, currentFolder);
        } else if (name == QLatin1String("--box")) {
            int w = 0, h = 0;
            // On failure the numbers read are still stored, but the error makes runMakeCommand
            // return before they are used.
            if (!readSize(value, 32767, &w, &h))
                fail(QStringLiteral("--box wants WIDTHxHEIGHT in twips: %1").arg(value));
            o.boxWidth = QString::number(w);
            o.boxHeight = QString::number(h);
        } else if (name == QLatin1String("--caption")) {
            const auto it = kCaptionKinds.find(value);
            if (it == kCaptionKinds.end())
                fail(QStringLiteral("unknown caption kind: %1").arg(value));
            else
                o.captionKind = it->second;
        } else if (name == QLatin1String("--spacing")) {
            const auto it = kSpacings.find(value);
            if (it == kSpacings.end())
                fail(QStringLiteral("unknown spacing: %1").arg(value));
            else
                o.spacing = it->second;
        } else if (name == QLatin1String("--sheet-width")) {
            const auto it = kSheetWidths.find(value);
            if (it == kSheetWidths.end())
                fail(QStringLiteral("--sheet-width wants 1, 1.2, 1.5 or 2: %1").arg(value));
            else
                o.sheetWidth = it->second;
        } else if (name == QLatin1String("--screen")) {
            int w = 0, h = 0;
            // Up to a screen whose twips still fit the sheet's 16-bit sizes twice over.
            if (!readSize(value, 8192, &w, &h))
                fail(QStringLiteral("--screen wants WIDTHxHEIGHT in pixels: %1").arg(value));
            o.screen = QSize(w, h);
        } else if (name == QLatin1String("--title")) {
            // hasTitle tells "--title=" (no title) from no --title at all, where a saved sheet
            // keeps its own title.
            o.hasTitle = true;
            o.title = value;
        } else if (name == QLatin1String("--order")) {
            const auto it = kOrders.find(value);
            if (it == kOrders.end())
                fail(QStringLiteral("unknown order: %1").arg(value));
            else
                o.order = it->second;
        }
    }
    // Checked after the loop, so the target and sheet rules see every argument whatever their
    // order.
    if (o.target.isEmpty()) {
        fail(QStringLiteral("--make wants the file to write"));
    } else if (const auto output = outputFor(givenTarget, o.target)) {
        o.output = *output;
    } else {
        fail(
            QStringLiteral("cannot tell what to write from the name %1 (.png, .bmp, .pdf, .avsheet, .html or a folder)")
                .arg(givenTarget));
    }
    if (!o.sheet.isEmpty() && !o.pictures.isEmpty()) fail(QStringLiteral("give pictures or --sheet, not both"));
    // A saved sheet holds its own layout and order, as it does when the window opens it.
    if (!o.sheet.isEmpty()) {
        // Only the first layout option reaches the error, since fail keeps one reason.
        for (const QString& layout : layoutOptions)
            fail(QStringLiteral("%1 cannot be used with --sheet: the sheet file holds its layout").arg(layout));
    }
    // With neither given, the error names no pictures, unless an earlier problem was found first.
    if (o.sheet.isEmpty() && o.pictures.isEmpty()) fail(QStringLiteral("no pictures given"));
    return o;
}

QString makeUsage() {
    return QStringLiteral(
        "usage: album-viewer --make FILE [options] PICTURE...\n"
        "       album-viewer --make FILE [options] --sheet SAVED.avsheet\n"
        "  Lays the pictures out as the list window does and writes, without a window:\n"
        "  FILE.png, FILE.bmp  the album;   FILE.pdf  the whole sheet on A4 pages;\n"
        "  FILE.avsheet  the sheet file;    FILE.html or a folder  a web album.\n"
        "  --settings INI      layout settings (default: KELM01.INI of the current folder)\n"
        "  --box WxH           thumbnail box in twips (2400x1800; 15 twips = 1 pixel)\n"
        "  --caption KIND      none, name, path, date, size or number\n"
        "  --spacing MODE      fit (to each picture) or equal (every thumbnail the box)\n"
        "  --sheet-width F     1, 1.2, 1.5 or 2 times the screen's width\n"
        "  --screen WxH        the screen laid out for, in pixels (1920x1080)\n"
        "  --title TEXT        the album title\n"
        "  --order ORDER       given (as named), name (2 before 10), date (taken; photos\n"
        "                      without a date last, by file date) or modified\n"
        "                      (default: as the additions' settings say)\n"
        "  The layout options (--box, --caption, --spacing, --sheet-width, --order) are\n"
        "  for pictures; a saved sheet keeps its own.\n"
        "  Exit status: 0 written, 1 written without some pictures that could not be read,\n"
        "  2 command line not understood, 3 nothing written.\n");
}

}  // namespace av::batch
