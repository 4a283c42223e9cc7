#pragma once
// A scripted platform for tests: dialogs are answered from queues, every message shown
// is recorded, the screen has a chosen size, the clipboard and printer are in memory.
#include <QImage>
#include <QQueue>
#include <QStringList>
#include <functional>

#include "platform/Platform.h"

namespace av::test {

struct ShownMessage {
    QString text;
    QString title;
    Buttons buttons;
};

class FakePlatform : public Platform {
public:
    FakePlatform();

    Answer message(const QString& text, const QString& title, Buttons buttons) override;
    QString browseFolder(const QString& prompt) override;
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QSizeF screenTwips() const override { return screen; }
    double twipsPerPixel() const override { return 15.0; }
    QStringList volumes() const override { return volumeList; }
    void clearClipboard() override { clipboard = QImage(); }
    void setClipboardImage(const QImage& image) override { clipboard = image; }
    QImage clipboardImage() const override { return clipboard; }
    bool print(const QImage& image, QString* error) override;
    // The printer named by `printerName` with an A4 page at 300 dpi while `hasPrinter`;
    // with `systemPrintService`, the real print service's answer instead.
    std::optional<PrinterChoice> documentPrinter() override;
    // Keeps a copy of the file's bytes in `printedPdfs` (and hands the file to the real
    // print service with `systemPrintService`).
    bool printPdfFile(const QString& printer, const QString& pdfPath, QString* error) override;
    // Runs the next scripted answer for a modal window (it may fill fields); then the
    // window is hidden as its OK button would.
    void execModal(QWidget* window) override;
    void quit() override { ++quitCount; }

    // Script and records.
    QSizeF screen{15360, 11520};
    QStringList volumeList{QStringLiteral("/")};
    QQueue<Answer> answers;         // next answers to message boxes (default Ok)
    QQueue<QString> folderAnswers;  // next folder dialog results ("" = cancel)
    QStringList folderPrompts;
    QQueue<QString> fileAnswers;  // next save or open file dialog results ("" = cancel)
    QStringList fileDialogTitles;
    QList<ShownMessage> messages;
    // Called while a message box is "open" (e.g. to check state at that moment).
    std::function<void(const ShownMessage&)> onMessage;
    QQueue<std::function<void(QWidget*)>> modalAnswers;
    QList<QWidget*> modalWindows;
    QImage clipboard;
    bool hasPrinter = true;
    QList<QImage> printed;
    QString printerName = QStringLiteral("テスト用プリンタ");
    bool systemPrintService = false;
    QStringList pdfPrinters;  // the printer each PDF went to
    QList<QByteArray> printedPdfs;
    int quitCount = 0;

    QStringList messageTexts() const;
};

}  // namespace av::test
