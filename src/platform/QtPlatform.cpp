#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>

#include "platform/PrintedSize.h"

namespace av {

namespace {

// Hands a PDF file to the print service with `lp`, which waits for the service to take the
// job and says why when the printer refuses it (Qt's own print engine does not tell).
bool submitToPrintService(const QString& printer, const QString& pdf, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QProcess lp;
    lp.start(QStringLiteral("lp"),
             {QStringLiteral("-d"), printer, QStringLiteral("-t"), QStringLiteral("album-viewer"), pdf});
    if (!lp.waitForStarted(10000)) return fail(QStringLiteral("the print service cannot be reached"));
    if (!lp.waitForFinished(60000)) {
        lp.kill();
        lp.waitForFinished(1000);
        return fail(QStringLiteral("the print service does not answer"));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        return fail(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
    return true;
}

}  // namespace

Answer QtPlatform::message(const QString& text, const QString& title, Buttons buttons) {
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? kAppTitle : title, text,
                    buttons == Buttons::Ok ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel));
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

QString QtPlatform::browseFolder(const QString& prompt) {
    QFileDialog dlg(nullptr, prompt);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setLabelText(QFileDialog::LookIn, prompt);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    QString path = QDir::cleanPath(dlg.selectedFiles().first());
    return path;
}

QString QtPlatform::saveFileName(const QString& title, const QString& suggested, const QString& filter) {
    // Qt's own dialog, as for folders: the same on every desktop, and driven by keys alike.
    return QFileDialog::getSaveFileName(nullptr, title, suggested, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QString QtPlatform::openFileName(const QString& title, const QString& filter) {
    return QFileDialog::getOpenFileName(nullptr, title, QString(), filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QSizeF QtPlatform::screenTwips() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return QSizeF(15360, 11520);
    const double tpp = twipsPerPixel();
    return QSizeF(s->geometry().width() * tpp, s->geometry().height() * tpp);
}

double QtPlatform::twipsPerPixel() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

QStringList QtPlatform::volumes() const {
    QStringList out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString root = v.rootPath();
        // Pseudo file systems hold no pictures; offer the places a user stores files.
        const QByteArray fs = v.fileSystemType();
        if (fs == "proc" || fs == "sysfs" || fs == "devpts" || fs == "cgroup" || fs == "cgroup2" || fs == "mqueue" ||
            fs == "debugfs" || fs == "securityfs" || fs == "pstore" || fs == "bpf" || fs == "tracefs" ||
            fs == "configfs" || fs == "fusectl" || fs == "hugetlbfs" || fs == "devtmpfs" || fs == "binfmt_misc" ||
            fs == "autofs" || fs == "nsfs")
            continue;
        if (root.startsWith(QLatin1String("/proc")) || root.startsWith(QLatin1String("/sys")) ||
            root.startsWith(QLatin1String("/dev")) || root.startsWith(QLatin1String("/run")))
            continue;
        if (!out.contains(root)) out << root;
    }
    if (!out.contains(QStringLiteral("/"))) out.prepend(QStringLiteral("/"));
    std::sort(out.begin(), out.end());
    return out;
}

void QtPlatform::clearClipboard() { QGuiApplication::clipboard()->clear(); }
void QtPlatform::setClipboardImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }
QImage QtPlatform::clipboardImage() const { return QGuiApplication::clipboard()->image(); }

bool QtPlatform::print(const QImage& image, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (image.isNull()) return fail(QStringLiteral("no picture"));
    // QPrinter is "valid" even with no printer and then silently writes nowhere, so ask
    // the print service whether a printer exists at all.
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty()) return fail(QStringLiteral("no printer"));
        target = all.first();
    }
    // One page at screen resolution, so the window prints at the size it shows; a window
    // larger than the page is scaled down to fit.
    QTemporaryDir dir;
    if (!dir.isValid()) return fail(dir.errorString());
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const QPageSize page = target.defaultPageSize();
        if (page.isValid()) printer.setPageSize(page);
        printer.setDocName(QStringLiteral("album-viewer"));
        QPainter p;
        if (!p.begin(&printer)) return fail(QStringLiteral("cannot prepare the page"));
        const QRect area = p.viewport();
        const QSize size = printedSize(image, area.size());
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(QPoint(0, 0), size), image);
        if (!p.end()) return fail(QStringLiteral("cannot prepare the page"));
    }
    // Hand the page to the print service; it says when the printer refuses the job.
    return submitToPrintService(target.printerName(), pdf, error);
}

std::optional<PrinterChoice> QtPlatform::documentPrinter() {
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty()) return std::nullopt;
        target = all.first();
    }
    PrinterChoice choice;
    choice.name = target.printerName();
    if (const QPageSize page = target.defaultPageSize(); page.isValid()) choice.pageSize = page;
    // The printer's own resolution, within what pictures on paper gain from: below 150 dpi
    // photographs look coarse, above 600 dpi the job only grows.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(choice.name);
    choice.dotsPerInch = std::clamp(printer.resolution(), 150, 600);
    return choice;
}

bool QtPlatform::printPdfFile(const QString& printer, const QString& pdfPath, QString* error) {
    return submitToPrintService(printer, pdfPath, error);
}

void QtPlatform::execModal(QWidget* window) {
    if (!window) return;
    QEventLoop loop;
    // The loop ends when the window is hidden or destroyed, not on a close request: a
    // window may refuse to be closed and stay on the screen.
    struct HideWatcher : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (window->isVisible()) loop.exec();
    window->removeEventFilter(&watcher);
    window->setWindowModality(Qt::NonModal);
}

void QtPlatform::quit() {
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

}  // namespace av
