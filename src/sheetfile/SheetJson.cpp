/*
 * Converts a SheetRecord to and from the JSON sheet file, and maps picture paths between
 * sheet-folder-relative and absolute forms. Writing builds one JSON object per section with small
 * helpers and stamps it with the lowest version that holds the record. Reading goes through
 * fromJson, which checks size, syntax, format name and version, then hands the root to readRecord.
 * readRecord walks the sections through Reader, whose accessors throw BadField naming the dotted
 * path of the first bad field, and fromJson turns that into the user's message. Thumbnail numbers
 * are gathered first, because captions, the removed list and the stacking order are all checked
 * against them.
 */
#include "sheetfile/SheetJson.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <set>

#include "metadata/PhotoCaptions.h"

namespace av::sheetfile {

namespace {

const QString kFormatName = QStringLiteral("album-viewer-sheet");
// Bounds maxid, the row count, every caption number and the lengths of the arrays; it is also the
// largest value a std::int16_t holds, which is what the restoring code casts maxid to.
constexpr int kHighestNumber = 32767;
// Places and sizes beyond a billion twips (about 1,000 km of screen) are no sheet's.
constexpr double kMaxTwips = 1e9;
// Upper bound for a font's point size; style() refuses sizes of zero or below, and sizes above
// this.
constexpr double kMaxPointSize = 2160;
constexpr int kMaxTextLength = 100000;
constexpr int kMaxPathLength = 4096;
// Bound for each side of a decode or natural size, 1,048,576 pixels.
constexpr int kMaxPixels = 1 << 20;
// Bound on the number of entries in "menuMarks", checked before any entry is read.
constexpr int kMaxMarks = 64;

// --- writing -------------------------------------------------------------------------

QJsonValue colourValue(const QColor& c) { return c.isValid() ? QJsonValue(c.name(QColor::HexRgb)) : QJsonValue(); }

QJsonObject rectObject(const Rect& r) {
    return {{QStringLiteral("left"), r.left},
            {QStringLiteral("top"), r.top},
            {QStringLiteral("width"), r.width},
            {QStringLiteral("height"), r.height}};
}

// "fontSize" is written only for people reading the file: style() never reads it and takes the
// size from the font string.
QJsonObject styleObject(const LabelStyle& s) {
    QFont f;
    f.fromString(s.font);
    return {{QStringLiteral("font"), s.font},
            {QStringLiteral("fontSize"), f.pointSizeF()},
            {QStringLiteral("foreColor"), colourValue(s.fore)},
            {QStringLiteral("backColor"), colourValue(s.back)},
            {QStringLiteral("opaque"), s.opaque},
            {QStringLiteral("frame"), s.border}};
}

// The label's own fields sit beside its style fields in one object, which is why label() can call
// style() on the same Reader.
QJsonObject labelObject(const Label& l) {
    QJsonObject o = styleObject(l.style);
    o.insert(QStringLiteral("text"), l.text);
    o.insert(QStringLiteral("place"), rectObject(l.place));
    o.insert(QStringLiteral("visible"), l.visible);
    return o;
}

// Written as [width, height], the shape Reader::size demands back.
QJsonArray sizeArray(QSize s) { return {s.width(), s.height()}; }

// These spellings are the only ones the stacking reader accepts, and numbers are written without
// padding to match its pattern.
QString stackText(const StackEntry& e) {
    switch (e.kind) {
        case StackEntry::Kind::Thumbnail:
            return QStringLiteral("thumbnail %1").arg(e.number);
        case StackEntry::Kind::Caption:
            return QStringLiteral("caption %1").arg(e.number);
        case StackEntry::Kind::Title:
            break;
    }
    // Reached for Title, and also for any kind the switch does not list.
    return QStringLiteral("title");
}

// --- reading -------------------------------------------------------------------------

// Thrown at the first field that is missing or out of bounds; names the field.
struct BadField {
    // Dotted path from the root, such as "thumbnails[3].place.left".
    QString where;
};

// Wraps one JSON object together with its path from the root. Every accessor needs the key to be
// present, so an absent key is always refused, and only colour() takes null as a value.
class Reader {
public:
    Reader(const QJsonObject& o, QString where) : o_(o), where_(std::move(where)) {}

    // The root has an empty path, so its keys carry no leading dot; inside "layout", the key
    // "rows" becomes "layout.rows".
    QString at(const QString& key) const { return where_.isEmpty() ? key : where_ + QLatin1Char('.') + key; }
    QJsonValue value(const QString& key) const {
        if (!o_.contains(key)) throw BadField{at(key)};
        return o_.value(key);
    }
    Reader object(const QString& key) const {
        const QJsonValue v = value(key);
        if (!v.isObject()) throw BadField{at(key)};
        return Reader(v.toObject(), at(key));
    }
    QJsonArray array(const QString& key, qsizetype maxSize) const {
        const QJsonValue v = value(key);
        if (!v.isArray() || v.toArray().size() > maxSize) throw BadField{at(key)};
        return v.toArray();
    }
    double number(const QString& key, double lo, double hi) const {
        const QJsonValue v = value(key);
        const double d = v.toDouble();
        if (!v.isDouble() || !std::isfinite(d) || d < lo || d > hi) throw BadField{at(key)};
        return d;
    }
    // The floor check refuses fractions such as 2.5 while taking 1.0 as 1; the bounds themselves
    // are checked in number().
    long integer(const QString& key, long lo, long hi) const {
        const double d = number(key, lo, hi);
        if (d != std::floor(d)) throw BadField{at(key)};
        return static_cast<long>(d);
    }
    bool boolean(const QString& key) const {
        const QJsonValue v = value(key);
        if (!v.isBool()) throw BadField{at(key)};
        return v.toBool();
    }
    QString text(const QString& key, int maxLength) const {
        const QJsonValue v = value(key);
        if (!v.isString() || v.toString().size() > maxLength) throw BadField{at(key)};
        return v.toString();
    }
    // Null gives an invalid colour, meaning the label was never given one. Otherwise only "#" with
    // six hex digits is accepted, so named colours, three-digit and alpha forms are refused.
    QColor colour(const QString& key) const {
        const QJsonValue v = value(key);
        if (v.isNull()) return QColor();
        static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        if (!v.isString() || !hex.match(v.toString()).hasMatch()) throw BadField{at(key)};
        return QColor::fromString(v.toString());
    }
    QSize size(const QString& key) const {
        const QJsonArray a = array(key, 2);
        if (a.size() != 2) throw BadField{at(key)};
        auto part = [&](int i) {
            const double d = a[i].toDouble(-1);
            if (!a[i].isDouble() || d < 0 || d > kMaxPixels || d != std::floor(d)) throw BadField{at(key)};
            return static_cast<int>(d);
        };
        return QSize(part(0), part(1));
    }
    // Left and top may be negative; width and height must be zero or more.
    Rect rect(const QString& key) const {
        const Reader r = object(key);
        return {r.number(QStringLiteral("left"), -kMaxTwips, kMaxTwips),
                r.number(QStringLiteral("top"), -kMaxTwips, kMaxTwips), r.number(QStringLiteral("width"), 0, kMaxTwips),
                r.number(QStringLiteral("height"), 0, kMaxTwips)};
    }
    // The font string must parse and yield a positive point size. A font given in pixels reports a
    // point size of -1 and is refused.
    LabelStyle style() const {
        LabelStyle s;
        s.font = text(QStringLiteral("font"), 1000);
        QFont f;
        if (!f.fromString(s.font) || !(f.pointSizeF() > 0 && f.pointSizeF() <= kMaxPointSize))
            throw BadField{at(QStringLiteral("font"))};
        s.fore = colour(QStringLiteral("foreColor"));
        s.back = colour(QStringLiteral("backColor"));
        s.opaque = boolean(QStringLiteral("opaque"));
        s.border = boolean(QStringLiteral("frame"));
        return s;
    }
    Label label() const {
        Label l;
        l.text = text(QStringLiteral("text"), kMaxTextLength);
        l.place = rect(QStringLiteral("place"));
        l.style = style();
        l.visible = boolean(QStringLiteral("visible"));
        return l;
    }

    // The raw object, so that a caller can walk keys it does not know in advance, as menuMarks
    // needs.
    const QJsonObject& whole() const { return o_; }

private:
    QJsonObject o_;
    QString where_;
};

// Caption kinds: 0 none, 1..5 those of the menu "一覧見出し"; from version 2 also the kinds
// made from photo metadata.
long captionKind(const Reader& r, const QString& key, int version) {
    // Version 1 allows 0..5. Version 2 raises the bound to kLastPhotoCaption, but any value above
    // 5 must also pass isPhotoCaptionKind, so numbers in gaps are refused.
    const long kind = r.integer(key, 0, version >= 2 ? metadata::kLastPhotoCaption : 5);
    if (kind > 5 && !metadata::isPhotoCaptionKind(static_cast<int>(kind))) throw BadField{r.at(key)};
    return kind;
}

// The path names the array and the index, such as "captions[2]", for fields read from the element.
Reader element(const QJsonArray& a, qsizetype i, const QString& name) {
    const QString where = QStringLiteral("%1[%2]").arg(name).arg(i);
    if (!a[i].isObject()) throw BadField{where};
    return Reader(a[i].toObject(), where);
}

// The sections are read in an order that the cross-checks depend on: thumbnails before captions,
// and both before removed and stacking.
SheetRecord readRecord(const Reader& root, int version) {
    SheetRecord r;
    const Reader sheet = root.object(QStringLiteral("sheet"));
    r.sheet = sheet.rect(QStringLiteral("place"));
    r.background = sheet.colour(QStringLiteral("backColor"));

    const Reader layout = root.object(QStringLiteral("layout"));
    // Read first because it bounds the thumbnail numbers and the removed list.
    r.maxid = layout.integer(QStringLiteral("maxid"), 0, kHighestNumber);
    r.yn = layout.integer(QStringLiteral("rows"), 0, kHighestNumber);
    r.maxtop = layout.number(QStringLiteral("maxtop"), -kMaxTwips, kMaxTwips);
    r.sw = layout.number(QStringLiteral("wrapWidth"), 0, kMaxTwips);
    r.labelno = captionKind(layout, QStringLiteral("captionKind"), version);
    r.kankaku = layout.integer(QStringLiteral("spacingMode"), 0, 1);
    r.albumflag = layout.integer(QStringLiteral("albumHeading"), 0, 1);
    r.boxWidth = layout.text(QStringLiteral("boxWidth"), 100);
    r.boxHeight = layout.text(QStringLiteral("boxHeight"), 100);

    // The names are free here, and each value must be -1 (none) up to 63. Whether every menu the
    // program has is present is checked by unusableInProgram, not here.
    const QJsonObject marks = root.object(QStringLiteral("menuMarks")).whole();
    if (marks.size() > kMaxMarks) throw BadField{QStringLiteral("menuMarks")};
    const Reader markReader(marks, QStringLiteral("menuMarks"));
    for (const QString& name : marks.keys()) r.marks[name] = static_cast<int>(markReader.integer(name, -1, 63));

    const Reader templates = root.object(QStringLiteral("templates"));
    r.captionTemplate = templates.object(QStringLiteral("caption")).style();
    r.thumbnailTemplateBorder = templates.object(QStringLiteral("thumbnail")).boolean(QStringLiteral("frame"));

    r.title = root.object(QStringLiteral("title")).label();

    // Thumbnail numbers seen so far. It refuses duplicates and serves as the set that captions and
    // stacking entries must fall in.
    std::set<int> numbers;
    const QJsonArray thumbs = root.array(QStringLiteral("thumbnails"), kHighestNumber);
    for (qsizetype i = 0; i < thumbs.size(); ++i) {
        const Reader e = element(thumbs, i, QStringLiteral("thumbnails"));
        Thumbnail t;
        t.number = e.integer(QStringLiteral("number"), 1, r.maxid);
        if (!numbers.insert(t.number).second) throw BadField{e.at(QStringLiteral("number"))};
        t.file = e.text(QStringLiteral("file"), kMaxPathLength);
        // An empty name and an embedded NUL are both refused, since neither can name a file.
        if (t.file.isEmpty() || t.file.contains(QChar(0))) throw BadField{e.at(QStringLiteral("file"))};
        t.place = e.rect(QStringLiteral("place"));
        t.border = e.boolean(QStringLiteral("frame"));
        t.decodeSize = e.size(QStringLiteral("decodeSize"));
        t.naturalSize = e.size(QStringLiteral("naturalSize"));
        r.thumbnails.push_back(t);
    }
    // The file may list thumbnails in any order. Sorting keeps the record's ascending rule, which
    // removedNumbers relies on.
    std::sort(r.thumbnails.begin(), r.thumbnails.end(),
              [](const Thumbnail& a, const Thumbnail& b) { return a.number < b.number; });

    // Each present thumbnail may have at most one caption; a caption for an absent number is
    // refused.
    std::set<int> captioned;
    const QJsonArray caps = root.array(QStringLiteral("captions"), kHighestNumber);
    for (qsizetype i = 0; i < caps.size(); ++i) {
        const Reader e = element(caps, i, QStringLiteral("captions"));
        Caption c;
        c.number = static_cast<int>(e.integer(QStringLiteral("number"), 1, kHighestNumber));
        if (!numbers.count(c.number) || !captioned.insert(c.number).second)
            throw BadField{e.at(QStringLiteral("number"))};
        c.kind = captionKind(e, QStringLiteral("kind"), version);
        c.label = e.label();
        r.captions.push_back(c);
    }
    std::sort(r.captions.begin(), r.captions.end(),
              [](const Caption& a, const Caption& b) { return a.number < b.number; });

    // The removed numbers are written for the reader's sake; they must agree with the rest.
    const QJsonArray removed = root.array(QStringLiteral("removed"), kHighestNumber);
    // Sorted before comparing, so the order in the file is free, but a duplicate makes the lists
    // differ. For example, with maxid 4 and thumbnails 1 and 3, "removed" must hold exactly 2 and
    // 4.
    std::vector<int> listed;
    for (qsizetype i = 0; i < removed.size(); ++i) {
        const double d = removed[i].toDouble(-1);
        if (!removed[i].isDouble() || d < 1 || d > r.maxid || d != std::floor(d))
            throw BadField{QStringLiteral("removed[%1]").arg(i)};
        listed.push_back(static_cast<int>(d));
    }
    std::sort(listed.begin(), listed.end());
    if (listed != r.removedNumbers()) throw BadField{QStringLiteral("removed")};

    std::set<QString> stacked;
    // Room for each thumbnail, each caption and the title once; the duplicate check below keeps
    // each entry to one appearance.
    const QJsonArray stack = root.array(QStringLiteral("stacking"), 2 * kHighestNumber + 1);
    // One to five digits with no leading zero. A number above 32767 matches but then fails the
    // membership test.
    static const QRegularExpression entry(QStringLiteral("^(thumbnail|caption) ([1-9][0-9]{0,4})$"));
    for (qsizetype i = 0; i < stack.size(); ++i) {
        const QString where = QStringLiteral("stacking[%1]").arg(i);
        const QString s = stack[i].toString();
        // toString gives an empty string for a non-string, so the isString test is the one that
        // refuses it. The set refuses a repeated entry, "title" included.
        if (!stack[i].isString() || !stacked.insert(s).second) throw BadField{where};
        StackEntry e;
        // "title" keeps the default kind Title with number 0.
        if (s != QLatin1String("title")) {
            const auto m = entry.match(s);
            if (!m.hasMatch()) throw BadField{where};
            e.number = m.captured(2).toInt();
            const bool thumb = m.captured(1) == QLatin1String("thumbnail");
            e.kind = thumb ? StackEntry::Kind::Thumbnail : StackEntry::Kind::Caption;
            // A thumbnail entry must name a present thumbnail, and a caption entry a number that
            // has a caption.
            if (!(thumb ? numbers : captioned).count(e.number)) throw BadField{where};
        }
        r.stacking.push_back(e);
    }
    return r;
}

}  // namespace

// Walks the ascending thumbnails alongside 1..maxid in one pass, so it needs them sorted. With
// maxid 5 and thumbnails 2 and 5 it gives 1, 3, 4.
std::vector<int> SheetRecord::removedNumbers() const {
    std::vector<int> out;
    auto it = thumbnails.begin();
    for (int n = 1; n <= maxid; ++n) {
        while (it != thumbnails.end() && it->number < n) ++it;
        if (it == thumbnails.end() || it->number != n) out.push_back(n);
    }
    return out;
}

// Gives version 2 only when the layout's caption kind or some caption's kind is a photo-metadata
// kind; otherwise 1.
int versionFor(const SheetRecord& r) {
    if (metadata::isPhotoCaptionKind(r.labelno)) return 2;
    for (const Caption& c : r.captions)
        if (metadata::isPhotoCaptionKind(c.kind)) return 2;
    return 1;
}

// Writes every key that readRecord demands, so the output of a record that passed reading reads
// back.
QByteArray toJson(const SheetRecord& r) {
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormatName);
    root.insert(QStringLiteral("version"), versionFor(r));
    root.insert(QStringLiteral("sheet"), QJsonObject{{QStringLiteral("place"), rectObject(r.sheet)},
                                                     {QStringLiteral("backColor"), colourValue(r.background)}});
    // yn is a long, so it is given to the JSON value as a double.
    root.insert(QStringLiteral("layout"), QJsonObject{{QStringLiteral("maxid"), r.maxid},
                                                      {QStringLiteral("rows"), static_cast<double>(r.yn)},
                                                      {QStringLiteral("maxtop"), r.maxtop},
                                                      {QStringLiteral("wrapWidth"), r.sw},
                                                      {QStringLiteral("captionKind"), r.labelno},
                                                      {QStringLiteral("spacingMode"), r.kankaku},
                                                      {QStringLiteral("albumHeading"), r.albumflag},
                                                      {QStringLiteral("boxWidth"), r.boxWidth},
                                                      {QStringLiteral("boxHeight"), r.boxHeight}});
    QJsonObject marks;
    for (const auto& [name, index] : r.marks) marks.insert(name, index);
    root.insert(QStringLiteral("menuMarks"), marks);
    root.insert(
        QStringLiteral("templates"),
        QJsonObject{{QStringLiteral("caption"), styleObject(r.captionTemplate)},
                    {QStringLiteral("thumbnail"), QJsonObject{{QStringLiteral("frame"), r.thumbnailTemplateBorder}}}});
    root.insert(QStringLiteral("title"), labelObject(r.title));

    QJsonArray thumbs;
    for (const Thumbnail& t : r.thumbnails)
        thumbs.append(QJsonObject{{QStringLiteral("number"), t.number},
                                  {QStringLiteral("file"), t.file},
                                  {QStringLiteral("place"), rectObject(t.place)},
                                  {QStringLiteral("frame"), t.border},
                                  {QStringLiteral("decodeSize"), sizeArray(t.decodeSize)},
                                  {QStringLiteral("naturalSize"), sizeArray(t.naturalSize)}});
    root.insert(QStringLiteral("thumbnails"), thumbs);

    QJsonArray caps;
    for (const Caption& c : r.captions) {
        QJsonObject o = labelObject(c.label);
        o.insert(QStringLiteral("number"), c.number);
        o.insert(QStringLiteral("kind"), c.kind);
        caps.append(o);
    }
    root.insert(QStringLiteral("captions"), caps);

    QJsonArray removed;
    // Derived from maxid and the thumbnails rather than stored, so it always agrees with what
    // reading checks.
    for (int n : r.removedNumbers()) removed.append(n);
    root.insert(QStringLiteral("removed"), removed);

    QJsonArray stack;
    for (const StackEntry& e : r.stacking) stack.append(stackText(e));
    root.insert(QStringLiteral("stacking"), stack);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The checks run from cheapest to costliest: byte count, JSON syntax, format name, version, then
// every field.
std::optional<SheetRecord> fromJson(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    // Refused before parsing, so an oversized file is never turned into a document in memory.
    if (bytes.size() > kMaxSheetFileBytes) return fail(QStringLiteral("ファイルが大きすぎます。"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail(QStringLiteral("一覧ファイルの形式ではないか、途中で切れています。"));
    const QJsonObject root = doc.object();
    // A missing or non-string "format" reads as an empty string and fails this comparison too.
    if (root.value(QStringLiteral("format")).toString() != kFormatName)
        return fail(QStringLiteral("一覧ファイルの形式ではありません。"));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a whole number of at least 1. For example, 1.5 and 0 are refused here,
    // while 3 is refused below as newer.
    if (!version.isDouble() || version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble()))
        return fail(QStringLiteral("一覧ファイルの版が読めません。"));
    // Printed with no decimals, because the value is known to be whole.
    if (version.toDouble() > kSheetFormatVersion)
        return fail(QStringLiteral("このプログラムより新しい版（%1）の一覧ファイルです。開けません。")
                        .arg(version.toDouble(), 0, 'f', 0));
    try {
        // The cast cannot overflow: the version now lies between 1 and kSheetFormatVersion.
        return readRecord(Reader(root, QString()), static_cast<int>(version.toDouble()));
    } catch (const BadField& bad) {
        // The message names the dotted path of the first field that failed.
        return fail(QStringLiteral("一覧ファイルの内容が正しくありません（%1）。").arg(bad.where));
    }
}

// With folder /a/b, the picture /a/b/c/p.jpg is stored as "c/p.jpg", while /a/x.jpg gives
// "../x.jpg" and is stored absolute. An absolute result from relativeFilePath, as for a picture on
// another drive, is also kept absolute.
QString storedPicturePath(const QString& sheetFolder, const QString& picturePath) {
    const QDir folder(sheetFolder);
    const QString absolute = QDir::cleanPath(QFileInfo(picturePath).absoluteFilePath());
    const QString relative = folder.relativeFilePath(absolute);
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") || QDir::isAbsolutePath(relative))
        return absolute;
    return relative;
}

// The inverse of storedPicturePath: relative names are joined to the sheet's folder, and either
// result is cleaned of "." and ".." parts.
QString resolvedPicturePath(const QString& sheetFolder, const QString& stored) {
    if (QDir::isAbsolutePath(stored)) return QDir::cleanPath(stored);
    return QDir::cleanPath(QDir(sheetFolder).filePath(stored));
}

}  // namespace av::sheetfile
