#pragma once
// The list builder behind "選択決定": every selected file of the main window's file
// list becomes a thumbnail on the sheet, placed after the one added before it, with its
// caption. With "表示確認" checked each picture is first shown in the preview and added
// only when the user confirms; otherwise the pictures are decoded on worker threads
// while this thread places them in list order, with a progress dialog on long runs.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

#include "common/Picture.h"

#include <QProgressDialog>

namespace av {
class Program;
namespace list {

class ListBuilder : public QObject {
    Q_OBJECT
public:
    explicit ListBuilder(Program& p, QObject* parent = nullptr);
    ~ListBuilder() override;

    // The builder of a started program.
    static ListBuilder* of(Program& p);

    // Click of "選択決定": adds the selected files of the file list, in list order.
    void run();
    // Adds the named files of a folder, in the order given, exactly as run() adds the
    // selected files of the file list.
    void add(const QString& folder, const QStringList& names);
    // Adds files given by their full paths (from the command line or a drop), in the
    // order given, as add() does. A file whose name the file list's pattern would not
    // show is one the program does not read: it is named with the unreadable files.
    void addFiles(const QStringList& paths);

    bool running() const { return running_; }
    // How long a run goes before the progress dialog appears (milliseconds).
    void setProgressDelay(int ms) { progressDelay_ = ms; }
    // The progress dialog of the run in progress, or nullptr.
    QProgressDialog* progressDialog() const { return progress_; }
    // Stops the run in progress after the thumbnail being placed; those placed stay.
    void cancel();

signals:
    // Thumbnail n was placed on the sheet.
    void thumbnailPlaced(int n);
    // Internal: ends the wait for a decode (cancel, or the application ending).
    void stopWaiting();

private:
    struct Item {
        QString name;  // as the file list shows it
        QString path;  // folder + "/" + name as the file system holds it (FileNames.h)
    };
    struct Box {
        float width = 0, height = 0;  // single precision as typed
        double heightD = 0;
    };

    void addItems(const QList<Item>& items, const QStringList& refused);
    // The items in the placing order chosen in "拡張". Dates and file times are read on the
    // decoding threads while the windows keep handling events. Empty when the program
    // ended meanwhile.
    QList<Item> inPlacingOrder(const QList<Item>& items);
    bool readBox(Box* box);
    void addWithPreview(const QList<Item>& items, const Box& box);
    void addDecodedInBackground(const QList<Item>& items, const Box& box);
    // Places a loaded picture as the next thumbnail. False when the display numbers are
    // used up (the run stops).
    bool place(const Item& item, const PicturePtr& picture, const Box& box);
    bool numbersLeft();
    bool usable(const PicturePtr& picture) const;
    void reportSkipped();
    void startProgress(int count);
    // Brings the progress dialog to `done` pictures handled.
    void showProgress(int done);
    void finishProgress();
    QSize decodeBox(const Box& box, bool forPreview) const;
    // Device pixels per logical pixel of the windows the pictures will be drawn in.
    double deviceRatio(bool forPreview) const;

    Program& p_;
    QThreadPool pool_;
    bool running_ = false;
    bool cancelled_ = false;
    bool numbersFull_ = false;
    int progressDelay_ = 500;
    QPointer<QProgressDialog> progress_;
    QStringList skipped_;
};

}  // namespace list
}  // namespace av
