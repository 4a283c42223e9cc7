// The menu "拡張" items that put the whole sheet into a PDF file or on paper.
#include "app/Handlers.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPdfWriter>
#include <QTemporaryFile>

#include "app/Program.h"
#include "extras/ExtrasMenu.h"
#include "output/Printing.h"
#include "platform/WholeFileSave.h"
#include "common/picture/ColourProfile.h"
#include "sheetprint/CheckedOutput.h"
#include "sheetprint/PdfOutputIntent.h"
#include "sheetprint/SheetPages.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"

namespace av::sheetprint {

namespace {

const QString kSaveTitle = QStringLiteral("一覧をPDFで保存");
const QString kFilter = QStringLiteral("PDFファイル (*.pdf);;すべてのファイル (*)");
const QString kSuffix = QStringLiteral("pdf");
const QString kSaveFailed =
    QStringLiteral("PDFを保存できませんでした。前からあるファイルはそのまま残っています。\n%1\n%2");
const QString kCannotDraw = QStringLiteral("ページを描けません。");
// Pictures on paper: 300 dots per inch, A4.
constexpr int kPdfDotsPerInch = 300;

// Writes the sheet as a PDF into `out`; false when the pages could not be drawn (with the
// reason) or a byte could not be written (the reason is the file's).
bool writeSheetPdf(Program& p, QIODevice& out, const QPageSize& page, int dotsPerInch, QString* error) {
    CheckedOutput checked(out);
    bool drawn = false;
    {
        QPdfWriter pdf(&checked);
        setUpPages(pdf, page, dotsPerInch);
        pdf.setTitle(documentTitle(p));
        pdf.setCreator(QStringLiteral("album-viewer"));
        drawn = drawSheet(p, pdf);
    }
    // The pictures hold sRGB numbers: the file says so, unless colour management is off.
    if (drawn && !checked.failed() && picture::colourManagement()) {
        const QByteArray intent =
            srgbOutputIntent(checked.head(), checked.tail(), checked.written(), picture::srgbProfile());
        if (!intent.isEmpty()) checked.write(intent);
    }
    // A refused byte: the file's own reason (the system's, such as a full disk) is given
    // by whole-file saving, which wrote it.
    if (checked.failed()) return false;
    if (!drawn) *error = kCannotDraw;
    return drawn;
}

void saveSheetPdf(Program& p) {
    const QString suggested = QDir(p.form1()->File1->path()).filePath(QStringLiteral("一覧.") + kSuffix);
    QString path = p.platform.saveFileName(kSaveTitle, suggested, kFilter);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + kSuffix;
    // Drawn straight into the temporary file beside the target, so that a large sheet is
    // never held in memory; the target is replaced only once every byte is on the disk.
    QString pdfError, saveError;
    if (!saveFileWhole(
            path,
            [&](QIODevice& out) { return writeSheetPdf(p, out, QPageSize(QPageSize::A4), kPdfDotsPerInch, &pdfError); },
            &saveError))
        p.platform.message(kSaveFailed.arg(path, pdfError.isEmpty() ? saveError : pdfError), kSaveTitle, Buttons::Ok);
}

void printSheet(Program& p) {
    const std::optional<PrinterChoice> printer = p.platform.documentPrinter();
    if (!printer) {
        p.platform.message(kPrintFailedText, QString(), Buttons::Ok);
        return;
    }
    // The job's pages, drawn at the printer's page size and resolution.
    QTemporaryFile job(QDir(QDir::tempPath()).filePath(QStringLiteral("album-viewer-XXXXXX.pdf")));
    QString error;
    const bool drawn =
        job.open() && writeSheetPdf(p, job, printer->pageSize, printer->dotsPerInch, &error) && job.flush();
    if (!drawn || !p.platform.printPdfFile(printer->name, job.fileName(), &error))
        p.platform.message(kPrintFailedText, QString(), Buttons::Ok);
}

}  // namespace

void connectHandlers(Program& p) {
    QMenu* menu = extras::extrasMenu(p);
    QAction* save = menu->addAction(QStringLiteral("一覧をPDFで保存..."));
    save->setObjectName(QStringLiteral("saveSheetPdf"));
    QAction* print = menu->addAction(QStringLiteral("一覧を印刷"));
    print->setObjectName(QStringLiteral("printSheet"));
    QObject::connect(save, &QAction::triggered, &p, [&p] { saveSheetPdf(p); });
    QObject::connect(print, &QAction::triggered, &p, [&p] { printSheet(p); });
}

}  // namespace av::sheetprint
