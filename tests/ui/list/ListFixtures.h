#pragma once
// Helpers of the list tests: a folder of pictures the file list shows, selecting files
// and pressing "選択決定".
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "list/Form2.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "support/TestProgram.h"

namespace av::test {

inline QString corpus(const QString& rel) { return QStringLiteral(AV_CORPUS_DIR "/") + rel; }

// A folder of pictures for one test.
struct PictureFolder {
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    // A small JPEG of the given pixel size.
    void make(const QString& name, int w, int h, QColor colour = QColor(200, 80, 40)) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        QVERIFY(img.save(file(name)));
    }
    void copy(const QString& corpusFile, const QString& name) {
        QFile::remove(file(name));
        QVERIFY2(QFile::copy(corpus(corpusFile), file(name)), qPrintable(corpusFile));
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Opens the folder in the directory list (the file list and the folder label follow).
inline void openFolder(TestProgram& t, const QString& folder) {
    Form1* f1 = t.p().form1();
    QVERIFY(f1->Dir1->setPath(folder));
    emit f1->Dir1->changed(f1->Dir1->path());
}

// Selects exactly these names of the file list.
inline void selectNames(TestProgram& t, const QStringList& names) {
    FileList* list = t.p().form1()->File1;
    list->clearSelection();
    for (const QString& n : names) {
        const auto found = list->findItems(n, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(n));
        found.first()->setSelected(true);
    }
}

// Opens the folder of `pics` and selects these names in the file list.
inline void choose(TestProgram& t, const PictureFolder& pics, const QStringList& names) {
    openFolder(t, pics.path());
    selectNames(t, names);
}

// Makes `count` small pictures stem01.jpg, stem02.jpg, ... and selects them all.
inline QStringList chooseNew(TestProgram& t, PictureFolder& pics, const QString& stem, int count,
                             QSize size = {48, 48}) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names << QStringLiteral("%1%2.jpg").arg(stem).arg(i, 2, 10, QLatin1Char('0'));
        pics.make(names.last(), size.width(), size.height());
    }
    choose(t, pics, names);
    return names;
}

inline void pressAdd(TestProgram& t) { QTest::mouseClick(t.p().form1()->Command7, Qt::LeftButton); }

inline ImageControl* thumb(TestProgram& t, int n) { return t.p().form2()->Imagex.at(n); }
inline AutoLabel* caption(TestProgram& t, int n) { return t.p().form2()->Labelx.at(n); }

// A started program with three thumbnails made by the list builder (a.jpg 192 x 144,
// b.jpg 144 x 192, c.jpg 96 x 96) with caption kind `labelno` ("ファイル名" is 1), the list
// window placed below the main window where no other window covers it.
struct ThreeThumbnailSheet {
    TestProgram t;
    PictureFolder pics;
    Form2* f2 = nullptr;
    explicit ThreeThumbnailSheet(int labelno = 1) {
        t.state().labelno = static_cast<std::int16_t>(labelno);
        pics.make(QStringLiteral("a.jpg"), 192, 144);
        pics.make(QStringLiteral("b.jpg"), 144, 192);
        pics.make(QStringLiteral("c.jpg"), 96, 96);
        choose(t, pics, {"a.jpg", "b.jpg", "c.jpg"});
        pressAdd(t);
        f2 = t.p().form2();
        f2->move(0, 400);
        t.p().form1()->move(0, 0);
    }
};

}  // namespace av::test
