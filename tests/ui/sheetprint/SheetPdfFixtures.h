#pragma once
// Helpers of the sheet-on-paper tests: a sheet of five large thumbnails that needs three
// A4 pages, and reading PDFs with poppler's tools.
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include "../list/ListFixtures.h"
#include "platform/WholeFileSave.h"

namespace av::test {

// Six photographs of 1600 x 1200 pixels, each split into four coloured quarters of its
// own, so that a picture drawn in the wrong place or turned shows.
inline const QStringList kPhotoNames = {QStringLiteral("海辺の凧.jpg"), QStringLiteral("山の朝.jpg"),
                                        QStringLiteral("c-river.jpg"),  QStringLiteral("d-forest.jpg"),
                                        QStringLiteral("夕焼け.jpg"),   QStringLiteral("f-field.jpg")};
inline const QString kAlbumTitle = QStringLiteral("家族旅行 二〇二四");

inline QImage quarters(int seed) {
    QImage img(1600, 1200, QImage::Format_RGB32);
    const QColor c[4] = {QColor::fromHsv((seed * 70) % 360, 200, 230),
                         QColor::fromHsv((seed * 70 + 90) % 360, 220, 120),
                         QColor::fromHsv((seed * 70 + 180) % 360, 160, 200), QColor(20 + seed * 40, 20, 20)};
    QPainter p(&img);
    p.fillRect(0, 0, 800, 600, c[0]);
    p.fillRect(800, 0, 800, 600, c[1]);
    p.fillRect(0, 600, 800, 600, c[2]);
    p.fillRect(800, 600, 800, 600, c[3]);
    return img;
}

// The sheet: captions of file names, the thumbnails in the largest box (one on each row),
// the album title shown, the second caption in red on yellow.
inline void buildThreePageSheet(TestProgram& t, PictureFolder& pics) {
    Form1* f1 = t.p().form1();
    for (int i = 0; i < kPhotoNames.size(); ++i) QVERIFY(quarters(i).save(pics.file(kPhotoNames[i]), "JPEG", 95));
    f1->menus.m11[1]->trigger();  // captions: file name
    f1->menus.m21[7]->trigger();  // the largest thumbnail box
    choose(t, pics, kPhotoNames);
    pressAdd(t);
    QCOMPARE(t.state().maxid, std::int16_t(6));
    f1->menus.al11[1]->trigger();  // album heading on
    Form2* f2 = t.p().form2();
    f2->Label1->setCaption(kAlbumTitle);
    AutoLabel* second = caption(t, 2);
    second->setOpaque(true);
    second->setBackColor(QColor(255, 255, 0));
    second->setForeColor(QColor(255, 0, 0));
    QVERIFY(t.platform.messages.isEmpty());
}

inline QAction* extrasItem(Program& p, const char* name) {
    return p.form1()->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

// Runs a poppler tool; false when it fails. `out` receives what it wrote.
inline bool runTool(const QString& tool, const QStringList& args, QByteArray* out = nullptr) {
    QProcess proc;
    proc.start(tool, args);
    if (!proc.waitForFinished(120000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        qWarning() << tool << args << proc.readAllStandardError();
        return false;
    }
    if (out) *out = proc.readAllStandardOutput();
    return true;
}

inline int pdfPageCount(const QString& pdf) {
    QByteArray out;
    if (!runTool(QStringLiteral("pdfinfo"), {pdf}, &out)) return -1;
    const QString info = QString::fromUtf8(out);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of every page, spaces and line ends left out (they depend on the layout).
inline QString pdfText(const QString& pdf) {
    QByteArray out;
    if (!runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &out))
        return QStringLiteral("(pdftotext failed)");
    QString text = QString::fromUtf8(out);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace av::test
