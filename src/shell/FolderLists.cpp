#include "shell/FolderLists.h"

#include <QDir>
#include <QFileInfo>

namespace av {

DirList::DirList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        const QString target = it->data(Qt::UserRole).toString();
        if (setPath(target)) emit changed(path_);
    });
}

bool DirList::setPath(const QString& folder) {
    if (folder.isEmpty()) return false;
    QDir d(folder);
    if (!d.exists() || !d.isReadable()) return false;
    const QString clean = QDir::cleanPath(d.absolutePath());
    if (clean == path_) return true;
    path_ = clean;
    refill();
    return true;
}

void DirList::refill() {
    clear();
    // The folders from the root down to the current one, then its subfolders.
    QStringList chain;
    QDir d(path_);
    chain.prepend(d.absolutePath());
    while (d.cdUp()) chain.prepend(d.absolutePath());
    int depth = 0;
    for (const QString& p : chain) {
        const QString name = p == QLatin1String("/") ? QStringLiteral("/") : QFileInfo(p).fileName();
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        it->setData(Qt::UserRole, p);
        if (p == path_) setCurrentItem(it);
        ++depth;
    }
    const QStringList subs = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s, this);
        it->setData(Qt::UserRole, QDir(path_).filePath(s));
    }
}

FileList::FileList(QWidget* parent, bool multiSelect) : QListWidget(parent) {
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { emit fileClicked(it->text()); });
}

bool FileList::setPath(const QString& folder) {
    if (folder.isEmpty()) return false;
    QDir d(folder);
    if (!d.exists() || !d.isReadable()) return false;
    path_ = QDir::cleanPath(d.absolutePath());
    refresh();
    return true;
}

void FileList::refresh() {
    clear();
    if (path_.isEmpty()) return;
    QDir d(path_);
    const QStringList names = d.entryList(pattern_.split(QLatin1Char(';')), QDir::Files | QDir::Hidden,
                                          QDir::Name | QDir::IgnoreCase);
    addItems(names);
}

QStringList FileList::selectedNames() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) out << item(i)->text();
    return out;
}

QString FileList::fileName() const {
    const auto* it = currentItem();
    return it && it->isSelected() ? it->text() : QString();
}

}  // namespace av
