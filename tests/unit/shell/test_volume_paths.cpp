/*
 * Checks the pure path rules behind choosing volumes and folders. volumeOf picks the mount point a
 * path lies on, and folderLabelText gives the text shown for a folder. folderToOpenOnVolume
 * decides which folder opens when a volume is chosen. Each rule takes the mount points as a list,
 * so no real file system is read.
 */
#include <QtTest>

#include "shell/VolumePaths.h"

using namespace av;

class TestVolumePaths : public QObject {
    Q_OBJECT
private slots:
    // A mount point matches only as a whole leading path component, so /homework falls on / rather
    // than /home. The longest match wins. An empty or relative path, or one no mount point covers,
    // gives an empty string.
    void volumeIsTheLongestMountPointInFront_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("volumes");
        QTest::addColumn<QString>("volume");
        const QStringList vols{"/", "/home", "/media/usb", "/media/usb/inner"};
        QTest::newRow("root folder") << "/" << vols << "/";
        QTest::newRow("plain folder on root") << "/tmp/pics" << vols << "/";
        QTest::newRow("the mount point itself") << "/home" << vols << "/home";
        QTest::newRow("below a mount point") << "/home/kei/写真" << vols << "/home";
        QTest::newRow("a name that only begins like one") << "/homework/a" << vols << "/";
        QTest::newRow("nested mount wins") << "/media/usb/inner/x" << vols << "/media/usb/inner";
        QTest::newRow("outer mount of a nested one") << "/media/usb/other" << vols << "/media/usb";
        // The mount point comes back as listed, closing slash included.
        QTest::newRow("mount point written with a closing slash") << "/mnt/a" << QStringList{"/", "/mnt/"} << "/mnt/";
        QTest::newRow("empty path (a cancelled dialog)") << "" << vols << "";
        QTest::newRow("relative path") << "pics" << vols << "";
        QTest::newRow("no root among the volumes") << "/tmp" << QStringList{"/home"} << "";
    }
    void volumeIsTheLongestMountPointInFront() {
        QFETCH(QString, path);
        QFETCH(QStringList, volumes);
        QFETCH(QString, volume);
        QCOMPARE(volumeOf(path, volumes), volume);
    }

    // The root folder gives an empty label. Other folders are shown without a closing slash, and
    // names with spaces or Japanese text are left as they are.
    void folderLabelHasNoClosingSlash_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("label");
        QTest::newRow("root") << "/"
                              << "";
        QTest::newRow("folder") << "/tmp/pics"
                                << "/tmp/pics";
        QTest::newRow("folder with closing slash") << "/media/usb/"
                                                   << "/media/usb";
        QTest::newRow("japanese name") << "/home/写真 2024"
                                       << "/home/写真 2024";
        QTest::newRow("empty") << ""
                               << "";
    }
    void folderLabelHasNoClosingSlash() {
        QFETCH(QString, folder);
        QFETCH(QString, label);
        QCOMPARE(folderLabelText(folder), label);
    }

    // The current folder opens when volumeOf places it on the chosen volume, and otherwise the
    // volume's mount point. /media/usb/dcim lies on /media/usb, not on /, so choosing / opens /
    // itself.
    void openingAVolumeShowsTheCurrentFolderWhenItLiesThere() {
        const QStringList vols{"/", "/media/usb"};
        QCOMPARE(folderToOpenOnVolume("/media/usb", "/home/kei", vols), QString("/media/usb"));
        QCOMPARE(folderToOpenOnVolume("/", "/home/kei", vols), QString("/home/kei"));
        QCOMPARE(folderToOpenOnVolume("/media/usb", "/media/usb/dcim", vols), QString("/media/usb/dcim"));
        QCOMPARE(folderToOpenOnVolume("/", "/media/usb/dcim", vols), QString("/"));
    }
};

QTEST_GUILESS_MAIN(TestVolumePaths)
#include "test_volume_paths.moc"
