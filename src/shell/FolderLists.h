#pragma once
// The drive, directory and file lists of the main window (the file list also serves the
// save name window): a list of the mounted volumes, a folder list that follows its
// folder, and a multi-selection file list filtered by the picture name pattern without
// regard to case. Each list announces a change of its drive or folder, whether the user
// made it or the program set it, as the lists of the main window follow one another.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <functional>

namespace av {

inline const QString kPicturePattern = QStringLiteral("*.jpg;*.bmp;*.ico;*.gif;*.wmf");

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // Where the list of volumes comes from; it is read again whenever the list drops
    // down, so a medium mounted later appears.
    void setVolumeSource(std::function<QStringList()> source);
    void refreshVolumes();
    QStringList volumes() const;
    // The volume shown ("" before the first one is chosen).
    QString drive() const { return drive_; }
    // Shows the volume; announces the change when it differs from the one shown.
    // False when the volume is not mounted.
    bool setDrive(const QString& volume);

    void showPopup() override;

signals:
    void changed(const QString& volume);

private:
    void select(int index);
    std::function<QStringList()> source_;
    QString drive_;
};

class DirList : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Opens the folder and announces the change when it differs from the one shown;
    // false (and nothing changes) when it cannot be read.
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
    // Lists the folder's files again, also when it is the folder already shown; false
    // (and nothing changes) when it cannot be read.
    bool setPath(const QString& folder);
    QString pattern() const { return pattern_; }
    // Lists the folder again with other name patterns ("*.a;*.b"); the selection goes.
    void setPattern(const QString& pattern);
    void refresh();
    // The selected names in list order, as the file system holds them (see FileNames.h;
    // the text shown may differ).
    QStringList selectedNames() const;
    // The name shown for the file selected last (the list's current file), or "".
    QString fileName() const;

signals:
    void fileClicked(const QString& name);

private:
    QString path_;
    QString pattern_ = kPicturePattern;
};

}  // namespace av
