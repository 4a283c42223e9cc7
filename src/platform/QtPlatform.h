/*
 * Declares the Platform implementation that the rest of the program reaches through the Platform
 * base. It overrides message boxes, file and folder choosers, screen measures in twips, the list
 * of volumes, the clipboard, modal windows, quitting and printing. The print calls report failure
 * through their bool result and a QString pointer.
 */
#pragma once
#include "platform/Platform.h"

namespace av {

// The real platform: Qt's message boxes, directory dialog, screen, clipboard and
// printing through the system's print service.
class QtPlatform : public Platform {
public:
    Answer message(const QString& text, const QString& title, Buttons buttons) override;
    QString browseFolder(const QString& prompt) override;
    QString saveFileName(const QString& title, const QString& suggested, const QString& filter) override;
    QString openFileName(const QString& title, const QString& filter) override;
    QSizeF screenTwips() const override;
    double twipsPerPixel() const override;
    QStringList volumes() const override;
    void clearClipboard() override;
    void setClipboardImage(const QImage& image) override;
    QImage clipboardImage() const override;
    bool print(const QImage& image, QString* error) override;
    std::optional<PrinterChoice> documentPrinter() override;
    bool printPdfFile(const QString& printer, const QString& pdfPath, QString* error) override;
    void execModal(QWidget* window) override;
    void quit() override;
};

}  // namespace av
