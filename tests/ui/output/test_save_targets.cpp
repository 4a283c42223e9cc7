// Every save to a name the user gives (both BMP saves of "ファイル", the PNG, sheet and PDF
// saves of "拡張"): a name that is not an ordinary file is refused and left exactly as it
// was, a link to an ordinary file is written through, and a disk that runs out of room in
// the last bytes is reported with the system's reason.
#include <QAction>
#include <QMenu>
#include <QRandomGenerator>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "extras/ExtrasMenu.h"
#include "list/Form2.h"
#include "output/Form8.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/SmallDisk.h"
#include "support/TestProgram.h"
#include "ui/output/SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {

const QString kBadFile = QStringLiteral("保存フィルの指定が不正です。保存を中止します。");
const QString kDoneTail = QStringLiteral(
    "  "
    "に保存が完了しました。大きなファイルですので，汎用のファイル変換ソフト等で，小さなファイルに変換されることをお勧め"
    "します。");
const QString kNotAFile =
    QStringLiteral("保存先が通常のファイルではありません（フォルダ、デバイス、パイプ、ソケットなど）。");

enum class Save { SingleBmp, ListBmp, SinglePng, ListPng, SheetFile, SheetPdf };

struct SaveKind {
    const char* name;
    Save save;
    const char* suffix;
    const char* failedStart;  // the first line of the additions' failure message; null for the BMP saves
};
const SaveKind kSaves[] = {
    {"single-image BMP", Save::SingleBmp, "bmp", nullptr},
    {"list BMP", Save::ListBmp, "bmp", nullptr},
    {"single-image PNG", Save::SinglePng, "png",
     "PNGファイルを保存できませんでした。前からあるファイルはそのまま残っています。"},
    {"list PNG", Save::ListPng, "png", "PNGファイルを保存できませんでした。前からあるファイルはそのまま残っています。"},
    {"sheet file", Save::SheetFile, "avsheet",
     "一覧を保存できませんでした。前からあるファイルはそのまま残っています。"},
    {"sheet PDF", Save::SheetPdf, "pdf", "PDFを保存できませんでした。前からあるファイルはそのまま残っています。"},
};

QAction* extrasItem(TestProgram& t, const QString& caption) {
    for (QAction* a : extras::extrasMenu(t.p())->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

// Runs one save to `path` the way the user would, answering its dialogs.
void runSave(TestProgram& t, Save save, const QString& path) {
    Program& p = t.p();
    const QFileInfo info(path);
    if (save == Save::SingleBmp || save == Save::ListBmp) {
        t.platform.folderAnswers.enqueue(info.absolutePath());
        const QString name = info.fileName();
        t.platform.modalAnswers.enqueue([name](QWidget* w) { qobject_cast<Form8*>(w)->Text1->setText(name); });
        if (save == Save::ListBmp) t.platform.modalAnswers.enqueue([](QWidget*) {});  // the wait notice
        (save == Save::ListBmp ? p.form1()->menus.albumsave1 : p.form1()->menus.savebmp11)->trigger();
        return;
    }
    const QString caption = save == Save::SinglePng ? QStringLiteral("一枚画像（アルバム）をPNGで保存...")
                            : save == Save::ListPng ? QStringLiteral("一覧をPNGで保存...")
                            : save == Save::SheetFile ? QStringLiteral("一覧を保存...")
                                                      : QStringLiteral("一覧をPDFで保存...");
    QAction* item = extrasItem(t, caption);
    QVERIFY2(item, qPrintable(caption));
    t.platform.fileAnswers.enqueue(path);
    item->trigger();
}

// What a name is, without following it: its kind, its device number, its inode and,
// for a link, where it points.
QString identity(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("missing");
    QString id = QStringLiteral("mode %1 rdev %2 ino %3").arg(st.st_mode & S_IFMT).arg(st.st_rdev).arg(st.st_ino);
    if (S_ISLNK(st.st_mode)) id += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
    return id;
}

QStringList everythingIn(const QString& folder) {
    QStringList all;
    for (const QFileInfo& f :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        all << f.fileName() + QLatin1Char(' ') + identity(f.filePath());
    all.sort();
    return all;
}

// A picture that does not compress.
QImage noise(int w, int h) {
    QRandomGenerator random(7);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, random.generate() | 0xff000000u);
    return img;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

bool makeSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    if (name.size() >= qsizetype(sizeof addr.sun_path)) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);  // the socket's name stays in the folder
    return bound;
}

// Makes `what` under `path` in its folder; false (with a reason) when this machine cannot.
bool makeTarget(const QString& what, const QString& path, QString* why) {
    const QByteArray name = QFile::encodeName(path);
    const QString other = QFileInfo(path).absolutePath() + QStringLiteral("/elsewhere");
    if (what == QLatin1String("FIFO")) return ::mkfifo(name.constData(), 0644) == 0;
    if (what == QLatin1String("socket")) return makeSocket(path);
    if (what == QLatin1String("folder"))
        return QDir().mkdir(path) && QFile(path + QStringLiteral("/inside")).open(QIODevice::WriteOnly);
    if (what == QLatin1String("device")) {
        // A character device of its own (the numbers of /dev/null), so that a save that
        // replaced it would harm nothing.
        if (::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) return true;
        *why = QStringLiteral("making a device node needs root");
        return false;
    }
    if (what == QLatin1String("link to a FIFO"))
        return ::mkfifo(QFile::encodeName(other).constData(), 0644) == 0 && QFile::link(other, path);
    if (what == QLatin1String("link to a folder")) return QDir().mkdir(other) && QFile::link(other, path);
    if (what == QLatin1String("link to an ordinary file")) {
        QFile f(other);
        return f.open(QIODevice::WriteOnly) && f.write("old") == 3 && QFile::link(other, path);
    }
    return false;
}

}  // namespace

class TestSaveTargets : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> t;

    void addRows(const QStringList& targets) {
        QTest::addColumn<int>("save");
        QTest::addColumn<QString>("target");
        for (const QString& target : targets)
            for (int i = 0; i < int(std::size(kSaves)); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 onto a %2").arg(kSaves[i].name, target))) << i << target;
    }

private slots:
    // One program for the table: six thumbnails on a shown sheet, a picture in the
    // single-image window.
    void initTestCase() {
        t = std::make_unique<TestProgram>();
        Program& p = t->p();
        fillSheet(p, 6, 3);
        p.form2()->showNormal();
        p.form2()->resize(660, 373);
        QVERIFY(QTest::qWaitForWindowExposed(p.form2()));
        p.form3()->Image1->setPicture(Picture::fromImage(patternImage(64, 48, 5)));
    }
    void init() {
        t->platform.messages.clear();
        t->platform.fileAnswers.clear();
        t->platform.folderAnswers.clear();
        t->platform.modalAnswers.clear();
    }

    // A name that is not an ordinary file, or a link to one, is refused and left as it was
    // (no FIFO is opened, so none can hold the save); nothing else lands in its folder.
    void refusesWhatIsNotAnOrdinaryFile_data() {
        addRows({"FIFO", "socket", "folder", "device", "link to a FIFO", "link to a folder"});
    }
    void refusesWhatIsNotAnOrdinaryFile() {
        QFETCH(int, save);
        QFETCH(QString, target);
        const SaveKind& kind = kSaves[save];
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target.") + QLatin1String(kind.suffix));
        QString why;
        if (!makeTarget(target, path, &why)) {
            if (!why.isEmpty()) QSKIP(qPrintable(why));
            QFAIL("could not make the target");
        }
        const QStringList before = everythingIn(dir.path());
        const QStringList inside = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        runSave(*t, kind.save, path);

        const QString expected = kind.failedStart ? QString::fromUtf8(kind.failedStart) + QLatin1Char('\n') + path +
                                                        QLatin1Char('\n') + kNotAFile
                                                  : kBadFile;
        QVERIFY(!t->platform.messages.isEmpty());
        QCOMPARE(t->platform.messageTexts().last(), expected);
        QCOMPARE(everythingIn(dir.path()), before);
        QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), inside);
    }

    // A link to an ordinary file is written through: the link stays, its target holds the
    // new picture or sheet.
    void writesThroughALinkToAnOrdinaryFile_data() { addRows({"link to an ordinary file"}); }
    void writesThroughALinkToAnOrdinaryFile() {
        QFETCH(int, save);
        QFETCH(QString, target);
        const SaveKind& kind = kSaves[save];
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target.") + QLatin1String(kind.suffix));
        QString why;
        QVERIFY(makeTarget(target, path, &why));
        const QString link = identity(path);

        runSave(*t, kind.save, path);

        if (kind.failedStart)
            QCOMPARE(t->platform.messageTexts(), QStringList());
        else
            QCOMPARE(t->platform.messageTexts().last(), path + kDoneTail);
        QCOMPARE(identity(path), link);
        const QByteArray written = readAll(dir.filePath(QStringLiteral("elsewhere")));
        QVERIFY2(written.size() > 100, written.constData());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("elsewhere"), QFileInfo(path).fileName()}));
    }

    // A disk that runs out of room within the last bytes of the file (the PDF's last page
    // and trailer, the PNG's last rows, the sheet's tail): the message gives the system's
    // reason, not "Unknown error", and the old file stays.
    void runningOutOfRoomAtTheEndGivesTheSystemsReason_data() {
        QTest::addColumn<int>("save");
        QTest::newRow("single-image PNG") << int(Save::SinglePng);
        QTest::newRow("sheet file") << int(Save::SheetFile);
        QTest::newRow("sheet PDF") << int(Save::SheetPdf);
    }
    void runningOutOfRoomAtTheEndGivesTheSystemsReason() {
        QFETCH(int, save);
        const SaveKind& kind = kSaves[save];
        // Sixty thumbnails make a sheet file of several disk blocks; noise makes a PNG of as many.
        TestProgram own;
        fillSheet(own.p(), 60, 10);
        own.p().form3()->Image1->setPicture(Picture::fromImage(noise(200, 150)));
        const QString name = QStringLiteral("target.") + QLatin1String(kind.suffix);

        // The whole file's size, from a save with room.
        QTemporaryDir roomy;
        runSave(own, kind.save, roomy.filePath(name));
        QCOMPARE(own.platform.messageTexts(), QStringList());
        const qint64 size = QFileInfo(roomy.filePath(name)).size();
        QVERIFY2(size > 3 * 4096, qPrintable(QString::number(size)));

        SmallDisk disk(int(size / 1024) + 256);
        if (!disk.mounted()) QSKIP("mounting a small file system needs root");
        const QByteArray old("the file as it was");
        writeFile(disk.filePath(name), old);
        const qint64 left = disk.fillLeaving(size - 200);
        QVERIFY2(left > size - 4096 - 200 && left < size, qPrintable(QStringLiteral("%1 of %2").arg(left).arg(size)));

        runSave(own, kind.save, disk.filePath(name));
        const QStringList texts = own.platform.messageTexts();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts[0].section(QLatin1Char('\n'), 0, 1),
                 QString::fromUtf8(kind.failedStart) + QLatin1Char('\n') + disk.filePath(name));
        QCOMPARE(texts[0].section(QLatin1Char('\n'), 2), QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(readAll(disk.filePath(name)), old);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", name}));
    }

    void cleanupTestCase() { t.reset(); }
};

QTEST_MAIN(TestSaveTargets)
#include "test_save_targets.moc"
