// Files whose names are not UTF-8 (a zip made on a Japanese Windows gives Shift_JIS bytes)
// or hold a newline: the file list shows each on one line, "選択決定" puts them on the sheet
// with their shown names as captions, and a file named by its bytes opens.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QtTest>

#include "app/OpenFiles.h"
#include "common/FileNames.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "support/TestProgram.h"
#include "ui/list/ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

// "写真.jpg" in Shift_JIS, bytes that are neither UTF-8 nor Shift_JIS, and a newline.
const QByteArray kShiftJisName("\x8e\xca\x90\x5e.jpg");
const QByteArray kBadBytesName("\x81\x20\xff.jpg");
const QByteArray kNewlineName("line\nbreak.jpg");

// Writes a small JPEG under the name's very bytes (Qt's own file opening would change them).
// The folder's own name may hold kept bytes too.
void makeRaw(const QString& folder, const QByteArray& name, QColor colour, QSize size = {40, 30}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && img.save(&buffer, "JPEG"));
    const QByteArray path = filenames::toNative(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, jpeg.constData(), jpeg.size()), ssize_t(jpeg.size()));
    ::close(fd);
}

QStringList listed(TestProgram& t) {
    QStringList out;
    for (int i = 0; i < t.p().form1()->File1->count(); ++i) out << t.p().form1()->File1->item(i)->text();
    return out;
}

}  // namespace

class TestFileNames : public QObject {
    Q_OBJECT
private slots:
    void shownNames_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("写真.jpg") << QStringLiteral("写真.jpg");
        QTest::newRow("Shift_JIS") << kShiftJisName << QStringLiteral("写真.jpg");
        QTest::newRow("code page 932 only") << QByteArray("\x87\x40.jpg") << QStringLiteral("①.jpg");
        QTest::newRow("neither") << kBadBytesName << QStringLiteral("\\x81 \\xFF.jpg");
        QTest::newRow("newline") << kNewlineName << QStringLiteral("line␊break.jpg");
        QTest::newRow("Shift_JIS folder, UTF-8 file")
            << QByteArray("/tmp/\x8e\xca\x90\x5e/写真.jpg") << QStringLiteral("/tmp/写真/写真.jpg");
    }
    // What a person sees, and the bytes the name turns back into.
    void shownNames() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = filenames::fromNative(bytes);
        QCOMPARE(filenames::shownName(name), shown);
        QCOMPARE(filenames::toNative(name), bytes);
    }

    // Every picture of the folder is listed, each name shown on one line.
    void everyNameIsListedOnOneLine() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        makeRaw(pics.path(), kShiftJisName, Qt::red);
        makeRaw(pics.path(), kBadBytesName, Qt::green);
        makeRaw(pics.path(), kNewlineName, Qt::blue);
        openFolder(t, pics.path());
        QStringList names = listed(t);
        names.sort();
        QStringList expected{"a.jpg", "写真.jpg", "\\x81 \\xFF.jpg", "line␊break.jpg"};
        expected.sort();
        QCOMPARE(names, expected);
    }

    // "選択決定" reads each file by its bytes; the captions show the names as listed.
    void chosenFilesGoOnTheSheet() {
        TestProgram t;
        PictureFolder pics;
        makeRaw(pics.path(), kShiftJisName, Qt::red, {40, 30});
        makeRaw(pics.path(), kBadBytesName, Qt::green, {30, 40});
        makeRaw(pics.path(), kNewlineName, Qt::blue, {50, 20});
        openFolder(t, pics.path());
        t.p().form1()->File1->selectAll();
        t.state().labelno = 1;
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 3);
        QVERIFY(t.platform.messages.isEmpty());
        const QMap<QString, QSize> sizes{
            {"写真.jpg", {40, 30}}, {"\\x81 \\xFF.jpg", {30, 40}}, {"line␊break.jpg", {50, 20}}};
        QStringList captions;
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(caption(t, n));
            captions << caption(t, n)->caption();
            QVERIFY(thumb(t, n) && thumb(t, n)->picture());
            QCOMPARE(thumb(t, n)->picture()->pixelSize(), sizes.value(captions.last()));
        }
        captions.sort();
        QStringList expected = sizes.keys();
        expected.sort();
        QCOMPARE(captions, expected);
    }

    // A folder unpacked with a Shift_JIS name: listed among the folders by its decoded name,
    // opened, its pictures listed, the folder label naming it as shown.
    void shiftJisFolderOpens() {
        TestProgram t;
        PictureFolder pics;
        const QByteArray folder = QFile::encodeName(pics.path()) + "/\x8e\xca\x90\x5e";  // 写真
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        makeRaw(filenames::fromNative(folder), QByteArray("a.jpg"), Qt::red);
        openFolder(t, pics.path());
        Form1* f1 = t.p().form1();
        const auto found = f1->Dir1->findItems(QStringLiteral("写真"), Qt::MatchEndsWith);
        QCOMPARE(found.size(), 1);
        emit f1->Dir1->itemActivated(found.first());
        QCOMPARE(f1->Dir1->path(), filenames::fromNative(folder));
        QCOMPARE(listed(t), QStringList{"a.jpg"});
        QCOMPARE(f1->Label4->caption(), pics.path() + QStringLiteral("/写真"));
        f1->File1->selectAll();
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 1);
        QVERIFY(t.platform.messages.isEmpty());
    }

    // A file handed over by its bytes (as the command line gives it) goes on the sheet.
    void fileNamedByItsBytesOpens() {
        TestProgram t;
        PictureFolder pics;
        makeRaw(pics.path(), kShiftJisName, Qt::red, {40, 30});
        const QString path = filenames::fromNative(QFile::encodeName(pics.path()) + '/' + kShiftJisName);
        app::openFiles(t.p(), {path});
        QCOMPARE(int(t.state().maxid), 1);
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(thumb(t, 1)->picture()->pixelSize(), QSize(40, 30));
        QCOMPARE(t.p().form1()->Label5->caption(), QStringLiteral("/写真.jpg"));
    }
};

QTEST_MAIN(TestFileNames)
#include "test_file_names.moc"
