#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStorageInfo>

namespace av {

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
        if (fs == "proc" || fs == "sysfs" || fs == "devpts" || fs == "cgroup" || fs == "cgroup2" ||
            fs == "mqueue" || fs == "debugfs" || fs == "securityfs" || fs == "pstore" || fs == "bpf" ||
            fs == "tracefs" || fs == "configfs" || fs == "fusectl" || fs == "hugetlbfs" || fs == "devtmpfs" ||
            fs == "binfmt_misc" || fs == "autofs" || fs == "nsfs")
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
    // QPrinter is "valid" even with no printer and then silently writes nowhere,
    // so ask the print service whether a printer exists at all.
    if (QPrinterInfo::availablePrinters().isEmpty() || image.isNull()) {
        if (error) *error = QStringLiteral("no printer");
        return false;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter().isNull() ? QPrinterInfo::availablePrinters().first()
                                                            : QPrinterInfo::defaultPrinter());
    QPainter p;
    if (!p.begin(&printer)) {
        if (error) *error = QStringLiteral("the printer refused the job");
        return false;
    }
    const QRect page = p.viewport();
    QSize sz = image.size();
    sz.scale(page.size(), Qt::KeepAspectRatio);
    if (image.width() <= page.width() && image.height() <= page.height()) sz = image.size();
    p.drawImage(QRect(QPoint(0, 0), sz), image);
    return p.end();
}

void QtPlatform::execModal(QWidget* window) {
    if (!window) return;
    QEventLoop loop;
    // The loop ends when the window is hidden or destroyed.
    struct HideWatcher : QObject {
        QEventLoop* loop;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop->quit();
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
