#pragma once
// The seam between the program and the outside world. Every message box, folder
// dialog, screen query, picture file access, clipboard and printer use goes through
// here, so tests can answer dialogs from a script and record every message shown.
#include <QImage>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Picture.h"

class QWidget;

namespace av {

enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

// A printer of the system's print service, the page it prints on and its resolution.
struct PrinterChoice {
    QString name;
    QPageSize pageSize{QPageSize::A4};
    int dotsPerInch = 300;
};

// Title used on message boxes that have no title of their own.
inline const QString kAppTitle = QStringLiteral("アルバムビューア");

class Platform {
public:
    virtual ~Platform() = default;

    // A modal message box. An empty title means the application's title.
    virtual Answer message(const QString& text, const QString& title, Buttons buttons) = 0;
    // The modal folder dialog: shows the prompt, offers folders only, returns the chosen
    // folder's full path without a closing "/" (the root is "/"), or "" on cancel.
    virtual QString browseFolder(const QString& prompt) = 0;
    // The modal file dialogs: a file to save to (the dialog itself asks before replacing
    // one) and an existing file to open. `filter` is in Qt's form, e.g. "Sheets (*.x)".
    // Both return the chosen file's full path, or "" on cancel.
    virtual QString saveFileName(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString openFileName(const QString& title, const QString& filter) = 0;

    // The whole screen's size in twips, and one pixel's size in twips.
    virtual QSizeF screenTwips() const = 0;
    virtual double twipsPerPixel() const = 0;

    // Mounted volumes offered by the drive list, e.g. "/", "/home", "/media/usb".
    virtual QStringList volumes() const = 0;

    virtual PicturePtr loadPicture(const QString& path, QString* error);
    // Writes an uncompressed 24-bit BMP through a temporary file renamed over the target.
    virtual bool saveBmp(const QImage& image, const QString& path, QString* error);

    virtual void clearClipboard() = 0;
    virtual void setClipboardImage(const QImage& image) = 0;
    virtual QImage clipboardImage() const = 0;

    // Prints one page holding the image on the default printer, at its logical size (its
    // pixels over its device pixel ratio).
    virtual bool print(const QImage& image, QString* error) = 0;
    // The printer a document of several pages goes to: the default printer, else the first
    // one the print service offers; nothing when it offers none.
    virtual std::optional<PrinterChoice> documentPrinter() = 0;
    // Hands a PDF file to the print service as one job for the named printer; false, with
    // the service's reason, when the job is refused.
    virtual bool printPdfFile(const QString& printer, const QString& pdfPath, QString* error) = 0;

    // Shows a window modal and returns once it is hidden (by its OK button, a timer or
    // its close box). Tests answer it from a script instead of waiting.
    virtual void execModal(QWidget* window) = 0;

    // Ends the application at once.
    virtual void quit() = 0;
};

}  // namespace av
