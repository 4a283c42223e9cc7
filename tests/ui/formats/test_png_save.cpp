// "一枚画像（アルバム）をPNGで保存..." and "一覧をPNGで保存..." of "拡張": the same pixels as the
// BMP saves of the "ファイル" menu, through the save dialog, whole or not at all.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "extras/ExtrasMenu.h"
#include "list/Form2.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "output/Form8.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/SmallDisk.h"
#include "support/TestProgram.h"
#include "ui/output/SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {

QAction* item(TestProgram& t, const QString& caption) {
    for (QAction* a : extras::extrasMenu(t.p())->actions())
        if (a->text() == caption) return a;
    return nullptr;
}
QAction* singleItem(TestProgram& t) { return item(t, QStringLiteral("一枚画像（アルバム）をPNGで保存...")); }
QAction* listItem(TestProgram& t) { return item(t, QStringLiteral("一覧をPNGで保存...")); }

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage readPng(const QString& path) {
    QImage img;
    return img.load(path, "PNG") ? img.convertToFormat(QImage::Format_RGB32) : QImage();
}

// "保存（一枚画像BMP形式）" or "保存（一覧画像Bmp形式）" into `folder` under `name`.
QImage saveBmp(TestProgram& t, QAction* menuItem, const QString& folder, const QString& name, bool list) {
    t.platform.folderAnswers.enqueue(folder);
    t.platform.modalAnswers.enqueue([name](QWidget* w) { qobject_cast<Form8*>(w)->Text1->setText(name); });
    if (list) t.platform.modalAnswers.enqueue([](QWidget*) {});  // the wait notice
    menuItem->trigger();
    QImage img;
    return img.load(folder + "/" + name, "BMP") ? img.convertToFormat(QImage::Format_RGB32) : QImage();
}

// A sheet of six thumbnails, one of them with transparent parts, in a list window.
void showSheet(TestProgram& t) {
    Program& p = t.p();
    fillSheet(p, 6, 3);
    QImage clear(160, 120, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (int y = 30; y < 90; ++y)
        for (int x = 40; x < 120; ++x) clear.setPixelColor(x, y, QColor(0, 128, 255, 100));
    p.form2()->Imagex.at(2)->setPicture(Picture::fromImage(clear));
    p.form2()->Picture1->setBackColor(QColor(230, 250, 210));
    p.form2()->showNormal();
    p.form2()->resize(660, 373);
    QVERIFY(QTest::qWaitForWindowExposed(p.form2()));
    QTRY_COMPARE(p.form2()->outerWidth(), 9900.0);
}

}  // namespace

class TestPngSave : public QObject {
    Q_OBJECT
private slots:
    // The album made by "アルバム化", saved both ways: the PNG holds the BMP's pixels.
    void albumPngEqualsTheBmpAlbum() {
        QTemporaryDir work;
        TestProgram t;
        Program& p = t.p();
        QVERIFY(singleItem(t) && listItem(t));
        showSheet(t);
        t.platform.modalAnswers.enqueue([](QWidget* w) { qobject_cast<Form6*>(w)->Text1->setText(QString()); });
        p.form1()->menus.albam1->trigger();
        QCOMPARE(p.form3()->Image1->picture()->pixelSize(), QSize(653, 336));

        const QImage bmp = saveBmp(t, p.form1()->menus.savebmp11, work.path(), "album.bmp", false);
        QCOMPARE(bmp.size(), QSize(653, 336));
        t.platform.messages.clear();
        t.platform.fileAnswers.enqueue(work.filePath("album"));  // no ending: ".png" is added
        singleItem(t)->trigger();
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(t.platform.fileDialogTitles.last(), QStringLiteral("一枚画像をPNGで保存"));
        QCOMPARE(readAll(work.filePath("album.png")).left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        QCOMPARE(readPng(work.filePath("album.png")), bmp);
    }

    // The sheet captured for the PNG is the sheet the BMP list save writes, transparent
    // parts and all.
    void listPngEqualsTheBmpListSave() {
        QTemporaryDir work;
        TestProgram t;
        Program& p = t.p();
        QVERIFY(singleItem(t) && listItem(t));
        showSheet(t);
        const QImage bmp = saveBmp(t, p.form1()->menus.albumsave1, work.path(), "list.bmp", true);
        QCOMPARE(bmp.size(), QSize(653, 336));
        t.platform.messages.clear();
        t.platform.fileAnswers.enqueue(work.filePath("一覧.png"));
        listItem(t)->trigger();
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(readPng(work.filePath("一覧.png")), bmp);
        // The half-transparent thumbnail lies over the sheet's colour in both.
        const QRect r = p.form2()->Imagex.at(2)->geometry();
        QCOMPARE(bmp.pixelColor(r.center()), readPng(work.filePath("一覧.png")).pixelColor(r.center()));
    }

    // Onto a full disk: the old file stays as it was, the message says so and why; with
    // room again the same save goes through.
    void fullDiskKeepsTheOldFile() {
        SmallDisk disk(256);
        if (!disk.mounted()) QSKIP("mounting a small file system needs root");
        const QString target = disk.filePath("album.png");
        const QByteArray old("old contents of album.png");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        QVERIFY(disk.fillLeaving(0) < 4096);

        TestProgram t;
        Program& p = t.p();
        QVERIFY(singleItem(t) && listItem(t));
        p.form3()->Image1->setPicture(Picture::fromImage(patternImage(400, 300, 3)));
        t.platform.fileAnswers.enqueue(target);
        singleItem(t)->trigger();
        QCOMPARE(t.platform.messages.size(), 1);
        const QString text = t.platform.messages[0].text;
        QVERIFY2(text.startsWith(
                     QStringLiteral("PNGファイルを保存できませんでした。前からあるファイルはそのまま残っています。\n") +
                     target + "\n"),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QString::fromLocal8Bit(strerror(ENOSPC))), qPrintable(text));
        QCOMPARE(readAll(target), old);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"album.png", "filler"}));

        disk.makeRoom();
        t.platform.fileAnswers.enqueue(target);
        singleItem(t)->trigger();
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(readPng(target), patternImage(400, 300, 3));
    }

    // Nothing to save, or the dialog cancelled: nothing is written.
    void nothingToSaveOrCancelled() {
        QTemporaryDir work;
        TestProgram t;
        Program& p = t.p();
        QVERIFY(singleItem(t) && listItem(t));
        singleItem(t)->trigger();
        QCOMPARE(t.platform.messageTexts(),
                 QStringList({QStringLiteral(
                     "一枚画像表示に画像がありません。画像を表示するかアルバム化してから保存してください。")}));
        QVERIFY(t.platform.fileDialogTitles.isEmpty());

        p.form3()->Image1->setPicture(Picture::fromImage(patternImage(40, 30, 1)));
        t.platform.fileAnswers.enqueue(QString());
        singleItem(t)->trigger();
        t.platform.fileAnswers.enqueue(QString());
        listItem(t)->trigger();
        QCOMPARE(t.platform.fileDialogTitles,
                 QStringList({QStringLiteral("一枚画像をPNGで保存"), QStringLiteral("一覧をPNGで保存")}));
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(QDir(work.path()).isEmpty());

        // No list window shown: the sheet cannot be captured and nothing is written.
        t.platform.fileAnswers.enqueue(work.filePath("x.png"));
        listItem(t)->trigger();
        QCOMPARE(t.platform.messageTexts().last(),
                 QStringLiteral("一覧画像が表示されていないため取り込めません。保存を中止します。"));
        QVERIFY(!QFile::exists(work.filePath("x.png")));
    }
};

QTEST_MAIN(TestPngSave)
#include "test_png_save.moc"
