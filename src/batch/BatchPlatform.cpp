/*
 * Stands in for a person at the program's dialogs: messages pile up until takeMessages and are
 * answered OK, file dialogs return fileToSave or fileToOpen, and modal windows are hidden rather
 * than run.
 */
#include "batch/BatchPlatform.h"

#include <QLineEdit>
#include <cstdio>

#include "output/Form6.h"

namespace av::batch {

Answer BatchPlatform::message(const QString& text, const QString&, Buttons) {
    messages_ << text;
    if (echo) std::fprintf(stderr, "album-viewer: %s\n", qPrintable(text));
    return Answer::Ok;
}

QString BatchPlatform::saveFileName(const QString&, const QString&, const QString&) { return fileToSave; }

QString BatchPlatform::openFileName(const QString&, const QString&) { return fileToOpen; }

void BatchPlatform::execModal(QWidget* window) {
    if (!window) return;
    // An empty albumTitle clears the title box; an unset one leaves the box as it is.
    if (auto* f6 = qobject_cast<Form6*>(window); f6 && albumTitle) f6->Text1->setText(*albumTitle);
    window->hide();
}

// The command ends by returning from its own function, not through an event loop.
void BatchPlatform::quit() {}

QStringList BatchPlatform::takeMessages() { return std::exchange(messages_, {}); }

}  // namespace av::batch
