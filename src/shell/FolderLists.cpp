#include "shell/FolderLists.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <algorithm>

#include "common/FileNames.h"

namespace av {

namespace {
// A folder that can be listed; its clean absolute path, or "" when it cannot.
QString openableFolder(const QString& folder) {
    if (folder.isEmpty()) return QString();
    // By the bytes of its name (see FileNames.h): a folder unpacked from a Windows zip may
    // have a Shift_JIS one.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return filenames::isListableFolder(clean) ? clean : QString();
}

// Sorts names shown in a list as QDir sorts them by name, without regard to case and as
// the language sorts; the second of each pair is the name as the file system holds it.
void sortShown(QList<std::pair<QString, QString>>& entries) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(), [&collator](const auto& a, const auto& b) {
        const int c = collator.compare(a.first.toLower(), b.first.toLower());
        return c != 0 ? c < 0 : a.second < b.second;
    });
}
}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int i) { select(i); });
}

void DriveList::setVolumeSource(std::function<QStringList()> source) {
    source_ = std::move(source);
    refreshVolumes();
}

void DriveList::refreshVolumes() {
    if (!source_) return;
    const QStringList vols = source_();
    if (vols == volumes()) return;
    const QSignalBlocker block(this);
    clear();
    addItems(vols);
    // A volume that has gone away stays shown until another is chosen.
    if (!drive_.isEmpty() && findText(drive_, Qt::MatchExactly) < 0) addItem(drive_);
    setCurrentIndex(findText(drive_, Qt::MatchExactly));
}

QStringList DriveList::volumes() const {
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

bool DriveList::setDrive(const QString& volume) {
    if (volume.isEmpty()) return false;
    int i = findText(volume, Qt::MatchExactly);
    if (i < 0) {
        refreshVolumes();
        i = findText(volume, Qt::MatchExactly);
    }
    if (i < 0) return false;
    select(i);
    return true;
}

void DriveList::select(int index) {
    if (index < 0 || index >= count()) return;
    {
        const QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    const QString v = itemText(index);
    if (v == drive_) return;
    drive_ = v;
    emit changed(drive_);
}

void DriveList::showPopup() {
    refreshVolumes();
    // Mount points are longer than drive letters: let the drop-down be as wide as they are.
    view()->setMinimumWidth(std::max(width(), view()->sizeHintForColumn(0) + 24));
    QComboBox::showPopup();
}

DirList::DirList(QWidget* parent) : QListWidget(parent) {
    // A double-click (or Enter) on a folder opens it.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { setPath(it->data(Qt::UserRole).toString()); });
}

bool DirList::setPath(const QString& folder) {
    const QString clean = openableFolder(folder);
    if (clean.isEmpty()) return false;
    if (clean == path_) return true;
    path_ = clean;
    refill();
    emit changed(path_);
    return true;
}

void DirList::refill() {
    clear();
    // The folders from the root down to the current one, then its subfolders.
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QStringList chain{path_};
    for (QString p = path_; p != QLatin1String("/");) {
        const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
        p = slash <= 0 ? QStringLiteral("/") : p.left(slash);
        chain.prepend(p);
    }
    int depth = 0;
    for (const QString& p : chain) {
        const QString name =
            p == QLatin1String("/") ? QStringLiteral("/") : filenames::shownName(QFileInfo(p).fileName());
        auto* it = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        it->setData(Qt::UserRole, p);
        if (p == path_) setCurrentItem(it);
        ++depth;
    }
    QList<std::pair<QString, QString>> subs;
    for (const QString& s : filenames::subfolders(path_)) subs.append({filenames::shownName(s), s});
    sortShown(subs);
    for (const auto& [shown, s] : subs) {
        auto* it = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + shown, this);
        it->setData(Qt::UserRole, QDir(path_).filePath(s));
    }
}

FileList::FileList(QWidget* parent, bool multiSelect) : QListWidget(parent) {
    // Several files are chosen with Shift (a range) and Ctrl (one more or one less).
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { emit fileClicked(it->text()); });
}

bool FileList::setPath(const QString& folder) {
    const QString clean = openableFolder(folder);
    if (clean.isEmpty()) return false;
    path_ = clean;
    refresh();
    return true;
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    refresh();
}

void FileList::refresh() {
    clear();
    if (path_.isEmpty()) return;
    // Name patterns match without regard to case: "a.JPG" and "c.Gif" are listed. Hidden
    // files (".name") are left out, as are the "._name" shadows some systems leave on
    // removable media. Names that are not UTF-8 are listed too (QDir leaves them out), shown
    // as shownName gives them and kept as their bytes for opening.
    const QStringList patterns = pattern_.split(QLatin1Char(';'));
    QList<std::pair<QString, QString>> entries;
    // Matched by the shown name: the pattern matcher refuses strings holding kept bytes.
    for (const QString& name : filenames::regularFiles(path_)) {
        const QString shown = filenames::shownName(name);
        if (QDir::match(patterns, shown)) entries.append({shown, name});
    }
    sortShown(entries);
    for (const auto& [shown, name] : entries) {
        auto* it = new QListWidgetItem(shown, this);
        it->setData(Qt::UserRole, name);
    }
}

QStringList FileList::selectedNames() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) out << item(i)->data(Qt::UserRole).toString();
    return out;
}

QString FileList::fileName() const {
    const auto* it = currentItem();
    return it && it->isSelected() ? it->text() : QString();
}

}  // namespace av
