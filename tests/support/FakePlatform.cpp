/*
 * Implements the scripted platform. Each dialog call records what was asked and takes the next
 * queued answer; an empty queue gives Ok for messages and an empty string (cancel) for folder and
 * file dialogs. Printing stays in memory, except that `systemPrintService` passes printer lookup
 * and PDF printing to a fresh QtPlatform.
 */
#include "support/FakePlatform.h"

#include <QFile>
#include <QWidget>

#include "platform/QtPlatform.h"

namespace av::test {

FakePlatform::FakePlatform() = default;

// The message is recorded before `onMessage` runs, so the callback already finds it in `messages`.
Answer FakePlatform::message(const QString& text, const QString& title, Buttons buttons) {
    ShownMessage m{text, title, buttons};
    messages << m;
    if (onMessage) onMessage(m);
    return answers.isEmpty() ? Answer::Ok : answers.dequeue();
}

QString FakePlatform::browseFolder(const QString& prompt) {
    folderPrompts << prompt;
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

QString FakePlatform::saveFileName(const QString& title, const QString&, const QString&) {
    fileDialogTitles << title;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString FakePlatform::openFileName(const QString& title, const QString&) {
    fileDialogTitles << title;
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

// Without a printer, the call fails with "no printer" and keeps no image.
bool FakePlatform::print(const QImage& image, QString* error) {
    if (!hasPrinter) {
        if (error) *error = QStringLiteral("no printer");
        return false;
    }
    printed << image;
    return true;
}

std::optional<PrinterChoice> FakePlatform::documentPrinter() {
    if (systemPrintService) return QtPlatform().documentPrinter();
    if (!hasPrinter) return std::nullopt;
    return PrinterChoice{printerName, QPageSize(QPageSize::A4), 300};
}

// An unreadable file fails with its error and records nothing. Otherwise the printer and the bytes
// are appended together, so `pdfPrinters` and `printedPdfs` stay in step.
bool FakePlatform::printPdfFile(const QString& printer, const QString& pdfPath, QString* error) {
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    pdfPrinters << printer;
    printedPdfs << file.readAll();
    return systemPrintService ? QtPlatform().printPdfFile(printer, pdfPath, error) : true;
}

// The window is recorded even when null, and the scripted answer runs before the window is hidden.
void FakePlatform::execModal(QWidget* window) {
    modalWindows << window;
    if (!modalAnswers.isEmpty()) modalAnswers.dequeue()(window);
    if (window) window->hide();
}

QStringList FakePlatform::messageTexts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

}  // namespace av::test
