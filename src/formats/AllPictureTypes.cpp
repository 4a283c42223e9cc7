/*
 * Adds the checkable item that switches the file list between kPicturePattern and
 * allPicturePattern of it, kept in the additions settings under kAllPictureTypesKey (off by
 * default).
 */
#include "formats/AllPictureTypes.h"

#include <QAction>

#include "app/Program.h"
#include "extras/ExtrasSettings.h"
#include "formats/PictureTypes.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"

namespace av::formats {

namespace {

const QString kCaption = QStringLiteral("全画像形式を表示（HEIC・RAW等）");

// Lists the folder again at once with the pattern for the item's state.
void applyPattern(Program& p, bool all) {
    FileList* list = p.form1()->File1;
    const QString pattern = all ? allPicturePattern(kPicturePattern) : kPicturePattern;
    // An unchanged pattern never reaches setPattern.
    if (list->pattern() != pattern) list->setPattern(pattern);
}

}  // namespace

QAction* addAllPictureTypesItem(Program& p) {
    QAction* item = extras::addSettingToggle(p, kCaption, QString::fromLatin1(kAllPictureTypesKey), false);
    // The saved state was checked before any connection existed, so it is applied here once.
    applyPattern(p, item->isChecked());
    // Qt runs slots in connection order, so the setting is written before the list changes.
    QObject::connect(item, &QAction::toggled, &p, [&p](bool on) { applyPattern(p, on); });
    return item;
}

}  // namespace av::formats
