// Every picture of the third-party corpus through the real list builder: valid files
// become thumbnails in their proportions; bad and questionable files become thumbnails
// or are named in the one message after the run; nothing crashes and the program goes on.
#include <QtTest>

#include "common/picture/PictureCache.h"
#include "list/ListBuilder.h"
#include "ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

QStringList filesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

// The files of a corpus folder that the corpus's own manifest says Qt still decodes to a
// (partial, grey or garbled) picture: its table for the folder, last column "OK ...".
// Only these broken files may become thumbnails.
QStringList decodedDespiteDamage(const QString& folder) {
    QFile manifest(corpus(QStringLiteral("MANIFEST.md")));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString heading = QStringLiteral("## `%1/`").arg(folder);
    QStringList out;
    bool inSection = false;
    for (const QString& line : QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## "))) inSection = line.trimmed() == heading;
        if (!inSection || !line.startsWith(QLatin1String("| `"))) continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() >= 3 && cells.at(cells.size() - 2).trimmed().startsWith(QLatin1String("OK")))
            out << cells.at(1).trimmed().remove(QLatin1Char('`'));
    }
    return out;
}

// Proportions of the thumbnail against the picture's pixel size, allowing for the
// rounding of the size in 0.01 mm to whole numbers.
void checkProportions(const ImageControl* t, const QString& name) {
    const QSize px = t->picture()->pixelSize();
    const double want = double(px.width()) / px.height();
    const double got = t->Width() / t->Height();
    const double tolerance = want * (0.6 / (26.4 * px.width()) + 0.6 / (26.4 * px.height())) + 1e-6;
    QVERIFY2(qAbs(got - want) <= tolerance, qPrintable(QStringLiteral("%1: thumbnail %2 x %3 for %4 x %5 pixels")
                                                           .arg(name)
                                                           .arg(t->Width())
                                                           .arg(t->Height())
                                                           .arg(px.width())
                                                           .arg(px.height())));
}

}  // namespace

class TestCorpusSweep : public QObject {
    Q_OBJECT
private slots:
    void folders_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("valid");
        for (const char* kind : {"jpeg", "bmp", "gif", "ico", "wmf"})
            QTest::newRow(qPrintable(QStringLiteral("valid/%1").arg(kind)))
                << QStringLiteral("valid/%1").arg(kind) << true;
        for (const char* kind : {"jpeg", "bmp", "gif", "ico", "wmf"}) {
            QTest::newRow(qPrintable(QStringLiteral("bad/%1").arg(kind)))
                << QStringLiteral("bad/%1").arg(kind) << false;
            QTest::newRow(qPrintable(QStringLiteral("questionable/%1").arg(kind)))
                << QStringLiteral("questionable/%1").arg(kind) << false;
        }
    }
    void folders() {
        QFETCH(QString, folder);
        QFETCH(bool, valid);
        TestProgram t;
        const QString path = corpus(folder);
        const QStringList names = filesOf(path);
        QVERIFY(!names.isEmpty());
        // The selection as the file list would hand it over (misnamed files included).
        list::ListBuilder::of(t.p())->add(path, names);

        Form2* f2 = t.p().form2();
        QStringList placed;
        for (const auto& [n, thumb] : f2->Imagex.elements()) {
            QVERIFY(thumb->picture());
            placed << QFileInfo(thumb->picture()->path()).fileName();
            QCOMPARE(thumb->Height(), 1800.0);
            checkProportions(thumb, placed.last());
        }
        QCOMPARE(int(t.state().maxid), placed.size());
        QVERIFY(picture::PictureCache::instance().usedBytes() <= picture::PictureCache::instance().budget());

        const QStringList messages = t.platform.messageTexts();
        if (valid) {
            QCOMPARE(placed, names);
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
        } else {
            QVERIFY(messages.size() <= 1);
            if (folder.startsWith(QLatin1String("bad/"))) {
                const QStringList allowed = decodedDespiteDamage(folder);
                for (const QString& name : placed)
                    QVERIFY2(allowed.contains(name),
                             qPrintable(name + QStringLiteral(" is broken but became a thumbnail")));
            }
            const QString skipped = messages.value(0);
            for (const QString& name : names)
                QVERIFY2(placed.contains(name) != skipped.split(QLatin1Char('\n')).contains(name),
                         qPrintable(name + QStringLiteral(" is neither a thumbnail nor named once")));
        }

        // The program goes on: another picture is added after the sweep.
        PictureFolder more;
        more.make(QStringLiteral("after.jpg"), 48, 48);
        const int before = t.state().maxid;
        list::ListBuilder::of(t.p())->add(more.path(), {QStringLiteral("after.jpg")});
        QCOMPARE(int(t.state().maxid), before + 1);
    }

    void rotatedPhotosStandUpright_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("orientation 8 on a 2x1 picture") << "valid/jpeg/pillow_exif-orientation-8_2x1-stored.jpg";
        QTest::newRow("camera file with the unusual tag")
            << "valid/jpeg/gdkpixbuf_panasonic-gf1_exif-orientation-6.JPG";
    }
    void rotatedPhotosStandUpright() {
        QFETCH(QString, file);
        TestProgram t;
        const QFileInfo info(corpus(file));
        list::ListBuilder::of(t.p())->add(info.path(), {info.fileName()});
        ImageControl* thumb = t.p().form2()->Imagex.at(1);
        QVERIFY(thumb);
        QVERIFY2(thumb->Width() < thumb->Height(), qPrintable(QString::number(thumb->Width())));
    }
};

QTEST_MAIN(TestCorpusSweep)
#include "test_corpus_sweep.moc"
