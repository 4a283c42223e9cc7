#pragma once
// The menus whose check marks shape thumbnails and captions added later, by the names a
// sheet file gives them.
#include <QAction>
#include <QString>
#include <QVector>
#include <vector>

#include "shell/Form1.h"

namespace av::sheetfile {

struct MarkedMenu {
    QString name;
    const QVector<QAction*>* group;
};

inline std::vector<MarkedMenu> markedMenus(const Form1Menus& m) {
    return {{QStringLiteral("captionKind"), &m.m11},        {QStringLiteral("albumHeading"), &m.al11},
            {QStringLiteral("captionBackground"), &m.m121}, {QStringLiteral("captionFrame"), &m.m131},
            {QStringLiteral("captionFontSize"), &m.m141},   {QStringLiteral("thumbnailBox"), &m.m21},
            {QStringLiteral("sheetWidth"), &m.scwid11},     {QStringLiteral("spacing"), &m.m221},
            {QStringLiteral("pictureFrame"), &m.m711}};
}

}  // namespace av::sheetfile
