#pragma once
// Puts thumbnails and captions on the sheet directly, where the list builder would, and
// selects them as a double-click would, so the arranging commands can be tried without
// building a sheet from files.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "common/Picture.h"
#include "list/Form2.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "shell/Program.h"

namespace av::test {

// Thumbnail n at (left, top), 2400 x 1800; with a caption 280 twips above it when asked.
inline ImageControl* addThumbnail(Program& p, int n, double left, double top, bool withCaption = true) {
    Form2* f2 = p.form2();
    ImageControl* e = f2->Imagex.load(n);
    QImage img(96, 72, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 160));
    e->setPicture(Picture::fromImage(img));
    e->setGeometryTw(left, top, 2400, 1800);
    e->show();
    if (withCaption) {
        AutoLabel* c = f2->Labelx.load(n);
        c->Move(left, top - 280);
        c->setCaption(QStringLiteral("picture%1.jpg").arg(n));
        c->raise();
        c->show();
    }
    if (n > p.state.maxid) p.state.maxid = static_cast<std::int16_t>(n);
    return e;
}

// Thumbnails 1 to count in one row, at the places the list builder gives them with the
// default layout (first at 210, then every 2520 twips, top 720).
inline void addRow(Program& p, int count, bool withCaptions = true) {
    for (int n = 1; n <= count; ++n) addThumbnail(p, n, 210 + 2520.0 * (n - 1), 720, withCaptions);
    p.state.maxtop = 2520;
}

// What a double-click on thumbnail n leaves behind: its number in Form1.Label2.
inline void select(Program& p, int n) { p.form1()->Label2->setCaption(QString::number(n)); }

// A folder of small pictures (96 x 72 pixels, exactly 4 : 3) for the list builder.
struct PictureFolder {
    explicit PictureFolder(int count) {
        for (int i = 1; i <= count; ++i) {
            QImage img(96, 72, QImage::Format_RGB32);
            img.fill(QColor(20 * i, 90, 200 - 20 * i));
            img.save(dir.filePath(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0'))));
        }
    }
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
};

// Selects the named files in the main window's file list and presses "選択決定".
inline void addFiles(Program& p, const QString& folder, const QStringList& names) {
    Form1* f1 = p.form1();
    f1->File1->setPath(folder);
    f1->File1->clearSelection();
    for (int i = 0; i < f1->File1->count(); ++i)
        f1->File1->item(i)->setSelected(names.contains(f1->File1->item(i)->text()));
    f1->Command7->click();
}

}  // namespace av::test

// Tests that add thumbnails through "選択決定", or pick the album title with a
// double-click, need the list builder and the list window's handlers; set this to true
// once they are part of the program.
inline constexpr bool kListBuilderMerged = false;
#define REQUIRE_LIST_BUILDER()                                                                    \
    do {                                                                                          \
        if (!kListBuilderMerged) QSKIP("needs the list builder and list window handlers, not merged yet"); \
    } while (0)
