// The command line of `--make` and the web album's pages.
#include <QtTest>

#include "batch/MakeOptions.h"
#include "batch/WebAlbumPages.h"

using namespace av::batch;
using av::metadata::PlacingOrder;
using av::sheetfile::SheetRecord;

// Registers Output with the meta-type system so it can be a column type in addColumn and be read
// back with QFETCH.
Q_DECLARE_METATYPE(av::batch::Output)

class TestMakeOptions : public QObject {
    Q_OBJECT
private slots:
    // The ending of the target picks the output, without regard to case; a trailing slash or no
    // ending at all means a web album.
    void outputByName_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Output>("output");
        QTest::newRow("png") << "a.png" << Output::AlbumPng;
        QTest::newRow("PNG in capitals") << "A.PNG" << Output::AlbumPng;
        QTest::newRow("bmp") << "a.bmp" << Output::AlbumBmp;
        QTest::newRow("pdf") << "a.pdf" << Output::Pdf;
        QTest::newRow("sheet file") << "a.avsheet" << Output::SheetFile;
        QTest::newRow("html") << "a.html" << Output::WebAlbum;
        QTest::newRow("folder ending in /") << "web/" << Output::WebAlbum;
        QTest::newRow("name without an ending") << "web" << Output::WebAlbum;
    }
    void outputByName() {
        QFETCH(QString, target);
        QFETCH(Output, output);
        // One picture is always given, so only the target decides whether the parse succeeds.
        const MakeOptions o = parseMakeOptions({"--make", target, "p.jpg"}, "/work");
        QCOMPARE(o.error, QString());
        QCOMPARE(o.output, output);
    }

    void options() {
        // The "--name value" and "--name=value" spellings are mixed here, and relative paths
        // resolve against "/work/here".
        const MakeOptions o = parseMakeOptions({"--make=out/a.png",
                                                "--box",
                                                "3200x2400",
                                                "--caption",
                                                "number",
                                                "--spacing=equal",
                                                "--sheet-width",
                                                "1.5",
                                                "--screen",
                                                "1280x1024",
                                                "--title",
                                                "",
                                                "--order",
                                                "date",
                                                "--settings",
                                                "../K.INI",
                                                "b.jpg",
                                                "--",
                                                "--odd.jpg",
                                                "file:///x/c.jpg"},
                                               "/work/here");
        QCOMPARE(o.error, QString());
        // The target is resolved against the working folder passed as the second argument.
        QCOMPARE(o.target, QString("/work/here/out/a.png"));
        QCOMPARE(o.boxWidth, QString("3200"));
        QCOMPARE(o.boxHeight, QString("2400"));
        // The caption, spacing and sheet-width words arrive as numbers; the test pins "number" to
        // 5, "equal" to 1 and "1.5" to 2.
        QCOMPARE(o.captionKind, 5);
        QCOMPARE(o.spacing, 1);
        QCOMPARE(o.sheetWidth, 2);
        QCOMPARE(o.screen, QSize(1280, 1024));
        // An empty value after "--title" still counts as a title given, which is why hasTitle is
        // kept apart from the text.
        QVERIFY(o.hasTitle);
        QCOMPARE(o.title, QString());
        QCOMPARE(o.order, std::optional(PlacingOrder::ByDateTaken));
        // "../K.INI" taken from "/work/here" resolves to "/work/K.INI".
        QCOMPARE(o.settings, QString("/work/K.INI"));
        // "--" ends the options, so "--odd.jpg" is a picture, and the file URI is turned into its
        // local path "/x/c.jpg".
        QCOMPARE(o.pictures, (QStringList{"/work/here/b.jpg", "/work/here/--odd.jpg", "/x/c.jpg"}));
        // Left alone, the program's own starting choices stay.
        const MakeOptions plain = parseMakeOptions({"--make", "a.png", "b.jpg"}, "/w");
        // A value of -1 and an empty box mean the option was not given, so the program's own
        // starting choices are used.
        QCOMPARE(plain.captionKind, -1);
        QCOMPARE(plain.spacing, -1);
        QCOMPARE(plain.sheetWidth, -1);
        QVERIFY(plain.boxWidth.isEmpty());
        QVERIFY(!plain.hasTitle);
        QVERIFY(!plain.order);
    }

    // Each row pairs arguments with a piece of text that the error must contain, not with the
    // whole message.
    void refused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no target") << QStringList{"--make"} << "--make needs a value";
        QTest::newRow("no pictures") << QStringList{"--make", "a.png"} << "no pictures given";
        QTest::newRow("both") << QStringList{"--make", "a.png", "--sheet", "s.avsheet", "b.jpg"} << "not both";
        QTest::newRow("unknown ending") << QStringList{"--make", "a.tiff", "b.jpg"} << "cannot tell what to write";
        QTest::newRow("unknown option") << QStringList{"--make", "a.png", "-x", "b.jpg"} << "unknown option: -x";
        // The box is refused at both ends: a width of 0 and one of 32768 both fail, while 3200
        // passes in options().
        QTest::newRow("box of zero") << QStringList{"--make", "a.png", "--box", "0x1800", "b.jpg"} << "--box";
        QTest::newRow("box too wide") << QStringList{"--make", "a.png", "--box", "32768x1800", "b.jpg"} << "--box";
        QTest::newRow("caption kind") << QStringList{"--make", "a.png", "--caption", "exif", "b.jpg"}
                                      << "unknown caption kind";
        QTest::newRow("sheet width") << QStringList{"--make", "a.png", "--sheet-width", "3", "b.jpg"}
                                     << "--sheet-width";
        QTest::newRow("order") << QStringList{"--make", "a.png", "--order", "random", "b.jpg"} << "unknown order";
        // Layout and order options are refused together with "--sheet" whichever of them comes
        // first on the line.
        QTest::newRow("layout of a saved sheet")
            << QStringList{"--make", "a.png", "--sheet", "s.avsheet", "--caption", "name"}
            << "--caption cannot be used with --sheet";
        QTest::newRow("order of a saved sheet")
            << QStringList{"--make", "a.png", "--order=name", "--sheet", "s.avsheet"}
            << "--order cannot be used with --sheet";
    }
    void refused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const MakeOptions o = parseMakeOptions(arguments, "/w");
        QVERIFY2(o.error.contains(reason), qPrintable(o.error));
    }

    void makeCommandIsRecognised() {
        // "--make" counts wherever it stands among the arguments, and also in its "--make=" form.
        QVERIFY(isMakeCommand({"a.jpg", "--make", "x.png"}));
        QVERIFY(isMakeCommand({"--make=x.png"}));
        QVERIFY(!isMakeCommand({"--user-folder", "a.jpg"}));
        // After "--", a "--make" is a file name, not the command.
        QVERIFY(!isMakeCommand({"--", "--make"}));
        // "--help" right after "--make" is taken as a request for help, not as the target.
        QVERIFY(parseMakeOptions({"--make", "--help"}, "/w").help);
    }

    // The index page: every thumbnail at its place in CSS pixels (15 twips to one), at one
    // and two image pixels per CSS pixel, linked to its page; captions and the title as
    // escaped text; nothing loaded from elsewhere.
    void indexPage() {
        SheetRecord sheet;
        // The sheet is 15360 by 10520 twips; at 15 twips a CSS pixel that is 1024 by 701.33, cut
        // to 701.
        sheet.sheet = {0, 0, 15360, 10520};
        sheet.background = QColor("#ffffff");
        sheet.title.text = QStringLiteral("運動会 <2026>");
        sheet.title.visible = true;
        sheet.title.place = {3000, 150, 3000, 400};
        av::sheetfile::Caption c;
        c.number = 2;
        c.label.text = QStringLiteral("a&b.jpg");
        c.label.visible = true;
        c.label.place = {2730, 440, 900, 240};
        sheet.captions.push_back(c);
        // The fourth field is false only on thumbnail 3, which makes it the unreadable picture: it
        // keeps a frame but gets no link or page.
        std::vector<WebThumbnail> thumbnails{{1, {210, 720, 2400, 1800}, true, true, {}},
                                             {2, {2730, 720, 1350, 1800}, false, true, "a&b.jpg"},
                                             {3, {4200, 720, 2400, 1800}, true, false, {}}};
        const QString html = QString::fromUtf8(av::batch::indexPage(sheet, thumbnails, {"x_files/", ""}));
        QVERIFY(html.contains("width:1024px;height:701px"));
        // Thumbnail 1 at (210, 720), sized 2400 by 1800 twips, gives left 14, top 48, width 160
        // and height 120.
        QVERIFY(html.contains("href=\"x_files/pages/1.html\" style=\"left:14px;top:48px;width:160px;height:120px\""));
        QVERIFY(html.contains(
            "src=\"x_files/thumbs/2.jpg\" srcset=\"x_files/thumbs/2.jpg 1x, x_files/thumbs/2@2x.jpg 2x\""));
        // Thumbnail 2: 2730 / 15 = 182 for the left edge and 1350 / 15 = 90 for the width.
        QVERIFY(html.contains("left:182px;top:48px;width:90px;height:120px"));
        // An unreadable picture keeps its frame, with no link.
        QVERIFY(html.contains("<div class=\"frame bordered\" style=\"left:280px;top:48px;width:160px;height:120px\""));
        QVERIFY(!html.contains("pages/3.html"));
        QVERIFY(html.contains(">a&amp;b.jpg</div>"));
        QVERIFY(html.contains("運動会 &lt;2026&gt;"));
        // Having no "//" at all also rules out protocol-relative links.
        QVERIFY(!html.contains("http:") && !html.contains("https:") && !html.contains("//"));
    }

    // A picture's page: its picture and caption, and links to its neighbours with a
    // picture (the unreadable one is passed over) and back to its place on the index.
    void picturePage() {
        SheetRecord sheet;
        // The middle thumbnail has no picture, so the first page's next link skips it and goes to
        // 3.html.
        std::vector<WebThumbnail> thumbnails{
            {1, {}, false, true, "one"}, {2, {}, false, false, "gone"}, {3, {}, false, true, "three"}};
        const QString first = QString::fromUtf8(av::batch::picturePage(sheet, thumbnails, 0, {"", "../index.html"}));
        QVERIFY(!first.contains("rel=\"prev\""));
        QVERIFY(first.contains("<a rel=\"next\" href=\"3.html\">"));
        // The link back goes to the thumbnail's anchor on the index, "#t" followed by its number.
        QVERIFY(first.contains("<a rel=\"index\" href=\"../index.html#t1\">"));
        QVERIFY(first.contains("<img src=\"../pictures/1.jpg\""));
        QVERIFY(first.contains("<figcaption>one</figcaption>"));
        const QString last = QString::fromUtf8(av::batch::picturePage(sheet, thumbnails, 2, {"", "../index.html"}));
        QVERIFY(last.contains("<a rel=\"prev\" href=\"1.html\">"));
        QVERIFY(!last.contains("rel=\"next\""));
        // The last page holds its keyboard and touch handling inline, and the next check shows no
        // script is loaded from a file.
        QVERIFY(last.contains("ArrowRight") && last.contains("touchend"));
        QVERIFY(!last.contains("src=\"http") && !last.contains("<script src"));
    }
};

QTEST_GUILESS_MAIN(TestMakeOptions)
#include "test_make_options.moc"
