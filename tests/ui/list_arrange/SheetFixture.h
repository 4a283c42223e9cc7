#pragma once
// Puts thumbnails and captions on the sheet directly, where the list builder would, and
// selects them as a double-click would, so the arranging commands can be tried on a
// known sheet; and adds pictures through the list builder where a test needs it.
#include <QFile>
#include <QImage>

#include "common/Picture.h"
#include "list/Form2.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "ui/list/ListFixtures.h"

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

// Adds the named pictures through the list builder: each is made in the folder when new
// (96 x 72 pixels, exactly 4 : 3), they are selected in the file list and "選択決定" is
// pressed.
inline void addFiles(TestProgram& t, PictureFolder& pics, const QStringList& names) {
    for (const QString& n : names)
        if (!QFile::exists(pics.file(n))) pics.make(n, 96, 72);
    choose(t, pics, names);
    pressAdd(t);
}

}  // namespace av::test
