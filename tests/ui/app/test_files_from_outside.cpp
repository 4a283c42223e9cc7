// Pictures handed to the program from outside: files named on the command line (a file
// manager's "Open with") and files dropped on the main window or the list window.
#include <QMimeData>
#include <QtTest>

#include "app/OpenFiles.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "support/TestProgram.h"
#include "ui/list/ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

QString pathOf(TestProgram& t, int n) {
    ImageControl* c = thumb(t, n);
    return c && c->picture() ? c->picture()->path() : QString();
}

// Sends a drag that enters the window and is dropped in its middle; answers whether the
// window took the drop.
bool dropOn(QWidget* window, QMimeData* data) {
    const QPoint at(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

QMimeData* filesData(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

}  // namespace

class TestFilesFromOutside : public QObject {
    Q_OBJECT
private slots:
    // Files of another folder, in an order that is not the file list's: they become the
    // next thumbnails in the order given, and the main window's lists move to the folder of
    // the first file, its label naming it.
    void namedFilesGoOnTheSheetInTheOrderGiven() {
        TestProgram t;
        PictureFolder pics, other;
        pics.make(QStringLiteral("b.jpg"), 40, 30, Qt::red);
        pics.make(QStringLiteral("a.bmp"), 30, 40, Qt::blue);
        other.make(QStringLiteral("c.ico"), 40, 40, Qt::green);
        const QStringList files{pics.file("b.jpg"), other.file("c.ico"), pics.file("a.bmp")};

        app::openFiles(t.p(), files);

        QCOMPARE(int(t.state().maxid), 3);
        for (int n = 1; n <= 3; ++n) QCOMPARE(pathOf(t, n), files[n - 1]);
        QVERIFY(t.p().form2()->isVisible());
        Form1* f1 = t.p().form1();
        QCOMPARE(f1->File1->path(), pics.path());
        QCOMPARE(f1->Dir1->path(), pics.path());
        QCOMPARE(f1->Label4->caption(), pics.path());
        QStringList listed;
        for (int i = 0; i < f1->File1->count(); ++i) listed << f1->File1->item(i)->text();
        QCOMPARE(listed, QStringList({"a.bmp", "b.jpg"}));
        QVERIFY(t.platform.messages.isEmpty());
    }

    // Files that cannot be read, or that are no picture of the program's kinds, are named in
    // the one message "選択決定" gives; the others are placed without gaps in the numbers.
    void unreadableAndOtherFilesAreNamedInOneMessage() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("1.jpg"), 40, 30);
        pics.write(QStringLiteral("2_garbage.jpg"), QByteArray("this is not a picture"));
        pics.make(QStringLiteral("3_screenshot.png"), 40, 30);
        pics.make(QStringLiteral("4.JPG"), 40, 30);
        app::openFiles(t.p(), {pics.file("1.jpg"), pics.file("2_garbage.jpg"), pics.file("3_screenshot.png"),
                               pics.file("gone.jpg"), pics.file("4.JPG")});

        QCOMPARE(int(t.state().maxid), 2);
        QCOMPARE(pathOf(t, 2), pics.file("4.JPG"));
        QCOMPARE(t.platform.messages.size(), 1);
        const QString text = t.platform.messages[0].text;
        QVERIFY(text.startsWith(
            QStringLiteral("次のファイルは画像として読み込めなかったため、一覧に追加しませんでした。")));
        for (const char* name : {"2_garbage.jpg", "3_screenshot.png", "gone.jpg"})
            QVERIFY2(text.contains(QLatin1String(name)), name);
        QVERIFY(!text.contains(QStringLiteral("1.jpg")));
    }

    void dropsOfFilesOnTheMainAndListWindows_data() {
        QTest::addColumn<bool>("onListWindow");
        QTest::newRow("main window") << false;
        QTest::newRow("list window") << true;
    }
    void dropsOfFilesOnTheMainAndListWindows() {
        QFETCH(bool, onListWindow);
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("x.jpg"), 40, 30);
        pics.make(QStringLiteral("y.jpg"), 40, 30);
        QWidget* target = onListWindow ? static_cast<QWidget*>(t.p().form2()) : t.p().form1();
        target->show();
        const std::unique_ptr<QMimeData> data(filesData({pics.file("y.jpg"), pics.file("x.jpg")}));
        QVERIFY(dropOn(target, data.get()));
        // The pictures are added once the drop has been answered.
        QTRY_COMPARE(int(t.state().maxid), 2);
        QCOMPARE(pathOf(t, 1), pics.file("y.jpg"));
        QCOMPARE(pathOf(t, 2), pics.file("x.jpg"));
    }

    // A drop of anything but local files is refused and changes nothing.
    void otherDropsAreIgnored_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "text";
        QTest::newRow("pixels") << "image";
        QTest::newRow("a web address") << "remote";
        QTest::newRow("a local file beside a web address") << "mixed";
    }
    void otherDropsAreIgnored() {
        QFETCH(QString, kind);
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("x.jpg"), 40, 30);
        auto* data = new QMimeData;
        if (kind == QLatin1String("text")) data->setText(pics.file("x.jpg"));
        if (kind == QLatin1String("image")) data->setImageData(QImage(8, 8, QImage::Format_RGB32));
        if (kind == QLatin1String("remote")) data->setUrls({QUrl(QStringLiteral("https://example.org/x.jpg"))});
        if (kind == QLatin1String("mixed"))
            data->setUrls({QUrl::fromLocalFile(pics.file("x.jpg")), QUrl(QStringLiteral("https://example.org/y.jpg"))});
        const std::unique_ptr<QMimeData> owner(data);
        t.p().form2()->show();
        QVERIFY(!dropOn(t.p().form2(), data));
        QCoreApplication::processEvents();
        QCOMPARE(int(t.state().maxid), 0);
        QVERIFY(t.platform.messages.isEmpty());
    }
};

QTEST_MAIN(TestFilesFromOutside)
#include "test_files_from_outside.moc"
