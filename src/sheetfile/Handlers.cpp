/*
 * Adds "save sheet" and "open sheet" entries to the extras menu and carries them out. Saving asks
 * for a path and appends .avsheet when the name has no suffix. It then captures the sheet against
 * the chosen folder and writes the JSON whole. Opening reads at most one byte past the size limit,
 * parses the record and checks it against the program. It restores the record inside one history
 * step, then raises the list window and names the pictures it could not load.
 */
#include "app/Handlers.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include "app/Program.h"
#include "extras/ExtrasMenu.h"
#include "history/SheetHistory.h"
#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "platform/WholeFileSave.h"
#include "sheetfile/SheetCapture.h"
#include "sheetfile/SheetJson.h"
#include "sheetfile/SheetRestore.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "shell/WindowKeys.h"

namespace av::sheetfile {

namespace {

const QString kSaveTitle = QStringLiteral("一覧を保存");
const QString kOpenTitle = QStringLiteral("一覧を開く");
const QString kFilter = QStringLiteral("一覧ファイル (*.avsheet);;すべてのファイル (*)");
const QString kSuffix = QStringLiteral("avsheet");
const QString kSaveFailed =
    QStringLiteral("一覧を保存できませんでした。前からあるファイルはそのまま残っています。\n%1\n%2");
const QString kOpenFailed = QStringLiteral("一覧ファイルを開けませんでした。一覧表示は変わっていません。\n%1\n%2");
const QString kUnreadable = QStringLiteral("ファイルを読めません。");
const QString kMissing = QStringLiteral(
    "次の画像ファイルが見つからないか読めないため、枠だけを表示しました。ファイルを元の場所に戻してから一覧を開き直すと"
    "表示されます。");
constexpr int kMaxNamesShown = 30;

void saveSheet(Program& p) {
    const QString suggested = QDir(p.form1()->File1->path()).filePath(QStringLiteral("一覧.") + kSuffix);
    QString path = p.platform.saveFileName(kSaveTitle, suggested, kFilter);
    if (path.isEmpty()) return;
    // "一覧" becomes "一覧.avsheet", while "一覧.txt" keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + kSuffix;
    // The file's folder goes to captureSheet, which passes it on when storing each picture's path.
    const SheetRecord record = captureSheet(p, QFileInfo(path).absolutePath());
    QString error;
    if (!writeFileAtomically(path, toJson(record), &error))
        p.platform.message(kSaveFailed.arg(path, error), kSaveTitle, Buttons::Ok);
}

std::optional<SheetRecord> readSheetFile(const QString& path, QString* error) {
    QFile file(path);
    // Only a plain file is read: a device or a pipe named as a sheet could never end.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = kUnreadable;
        return std::nullopt;
    }
    // Reading one byte beyond kMaxSheetFileBytes means an oversized file arrives longer than the
    // limit rather than silently cut, and the rest of it is never read.
    const QByteArray bytes = file.read(kMaxSheetFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = kUnreadable;
        return std::nullopt;
    }
    return fromJson(bytes, error);
}

void reportMissing(Program& p, const QStringList& missing) {
    if (missing.isEmpty()) return;
    // With 45 missing files, the first 30 names are listed, followed by a line counting 15 more.
    QStringList lines = missing.mid(0, kMaxNamesShown);
    if (missing.size() > kMaxNamesShown)
        lines << QStringLiteral("ほか %1 ファイル").arg(missing.size() - kMaxNamesShown);
    p.platform.message(kMissing + QLatin1Char('\n') + lines.join(QLatin1Char('\n')), kOpenTitle, Buttons::Ok);
}

void openSheet(Program& p) {
    // The list builder's own dialogs let events through; the sheet is its own until it ends.
    if (const auto* builder = list::ListBuilder::of(p); builder && builder->running()) return;
    const QString path = p.platform.openFileName(kOpenTitle, kFilter);
    if (path.isEmpty()) return;
    QString error;
    std::optional<SheetRecord> record = readSheetFile(path, &error);
    if (record) {
        // A record that parsed can still be refused here. Its reason then goes into the same
        // failure message, and nothing is restored.
        if (const auto why = unusableInProgram(p, *record)) {
            error = *why;
            record.reset();
        }
    }
    if (!record) {
        p.platform.message(kOpenFailed.arg(path, error), kOpenTitle, Buttons::Ok);
        return;
    }
    QStringList missing;
    {
        // The block closes the history step right after restoreSheet, before the window is raised
        // or any message box is shown.
        history::Change step(p, kOpenTitle, {.wholeSheet = true});
        missing = restoreSheet(p, *record, QFileInfo(path).absolutePath());
    }
    bringToFront(p.form2());
    reportMissing(p, missing);
}

}  // namespace

void connectHandlers(Program& p) {
    QMenu* menu = extras::extrasMenu(p);
    QAction* save = menu->addAction(QStringLiteral("一覧を保存..."));
    save->setObjectName(QStringLiteral("saveSheet"));
    QAction* open = menu->addAction(QStringLiteral("一覧を開く..."));
    open->setObjectName(QStringLiteral("openSheet"));
    // Giving &p as context disconnects both lambdas when the Program object is destroyed.
    QObject::connect(save, &QAction::triggered, &p, [&p] { saveSheet(p); });
    QObject::connect(open, &QAction::triggered, &p, [&p] { openSheet(p); });
}

}  // namespace av::sheetfile
