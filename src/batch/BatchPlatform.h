#pragma once
// The platform of the `--make` command: the real one, with no one to answer dialogs. Every
// message is kept (and, while `echo` is on, written to standard error), every question is
// answered OK, the file dialogs answer the file the command writes or opens, and the album
// title window takes the title given on the command line.
#include <QStringList>
#include <optional>

#include "platform/QtPlatform.h"

namespace av::batch {

class BatchPlatform : public QtPlatform {
public:
    Answer message(const QString& text, const QString& title, Buttons buttons) override;
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override;
    QString openFileName(const QString& title, const QString& filter) override;
    void execModal(QWidget* window) override;
    void quit() override;

    // Messages since the last take, in order.
    QStringList takeMessages();
    bool echo = false;
    QString fileToSave;
    QString fileToOpen;
    // The album title typed into the title window; nothing leaves what it shows.
    std::optional<QString> albumTitle;

private:
    QStringList messages_;
};

}  // namespace av::batch
