#pragma once
// The directory list and the picture file list of the main window (and of the save
// name window): a folder list that follows its folder, and a multi-selection file list
// filtered by the picture name pattern without regard to case.
#include <QListWidget>
#include <QString>

namespace av {

inline const QString kPicturePattern = QStringLiteral("*.jpg;*.bmp;*.ico;*.gif;*.wmf");

class DirList : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Opens the folder; false (and nothing changes) when it cannot be read.
    bool setPath(const QString& folder);

signals:
    void changed(const QString& folder);

private:
    void refill();
    QString path_;
};

class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr, bool multiSelect = true);
    QString path() const { return path_; }
    bool setPath(const QString& folder);
    QString pattern() const { return pattern_; }
    void refresh();
    // The selected names in list order.
    QStringList selectedNames() const;
    // The name of the file selected last (the list's current file), or "".
    QString fileName() const;

signals:
    void fileClicked(const QString& name);

private:
    QString path_;
    QString pattern_ = kPicturePattern;
};

}  // namespace av
