/*
 * Derives what a thumbnail tells assistive technology from the sheet's Imagex and Labelx arrays
 * and the main window's number box. sheetOf gates the other functions, so any control it rejects
 * gives nullptr, false or an empty string.
 */
#include "a11y/SheetThumbnails.h"

#include <QFileInfo>

#include "app/Program.h"
#include "common/AutoLabel.h"
#include "common/FileNames.h"
#include "common/ImageControl.h"
#include "list/Form2.h"
#include "shell/Form1.h"

namespace av::a11y {

Form2* sheetOf(const ImageControl* image) {
    auto* sheet = qobject_cast<Form2*>(image->window());
    // Index 0 and below never count, and a control whose slot in Imagex holds a different control
    // is not taken as the sheet's.
    if (!sheet || image->index() <= 0 || sheet->Imagex.at(image->index()) != image) return nullptr;
    return sheet;
}

AutoLabel* shownCaption(const ImageControl* image) {
    const Form2* sheet = sheetOf(image);
    if (!sheet) return nullptr;
    AutoLabel* caption = sheet->Labelx.at(image->index());
    // A caption hidden by "全見出し非表示" is not read by anyone looking at the sheet either.
    if (!caption || caption->isHidden() || caption->caption().isEmpty()) return nullptr;
    return caption;
}

int pickedNumber(const Form2& sheet) {
    bool ok = false;
    // A blank or non-numeric box gives 0, which no thumbnail matches, since sheetOf needs an index
    // above 0.
    const int n = sheet.program.form1()->Label2->caption().trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool isPicked(const ImageControl* image) {
    const Form2* sheet = sheetOf(image);
    return sheet && pickedNumber(*sheet) == image->index();
}

QString imageName(const ImageControl* image) {
    if (const AutoLabel* caption = shownCaption(image)) return caption->caption();
    const PicturePtr picture = image->picture();
    if (!picture || picture->path().isEmpty()) return QString();
    // With no shown caption, the file name of the picture's path goes through shownName; no
    // picture or an empty path gives an empty name.
    return filenames::shownName(QFileInfo(picture->path()).fileName());
}

QString imageDescription(const ImageControl* image) {
    if (!sheetOf(image)) return QString();
    return QStringLiteral("表示番号 %1").arg(image->index());
}

}  // namespace av::a11y
