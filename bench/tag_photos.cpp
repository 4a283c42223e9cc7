// Copies the JPEGs of a folder into another with a Display P3 colour profile put into each
// (an APP2 segment after the start marker), as phones tag their photos: the benchmark's
// tagged set, whose sheet must cost about what the untagged one does.
// Usage: tag_photos FROM_FOLDER TO_FOLDER
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointF>

#include <cstdio>

#include "common/picture/ColourProfile.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tag_photos FROM_FOLDER TO_FOLDER\n");
        return 2;
    }
    const QByteArray p3 = av::picture::rgbProfile(QPointF(0.3127, 0.3290), QPointF(0.680, 0.320), QPointF(0.265, 0.690),
                                                  QPointF(0.150, 0.060), {});
    if (p3.isEmpty() || p3.size() > 65000) return 1;
    QByteArray segment("\xFF\xE2", 2);
    const int length = 2 + 14 + int(p3.size());
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    segment.append("ICC_PROFILE\0\x01\x01", 14).append(p3);
    const QDir from(QString::fromLocal8Bit(argv[1])), to(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(to.path());
    int written = 0;
    for (const QString& name : from.entryList({QStringLiteral("*.jpg")}, QDir::Files)) {
        QFile in(from.filePath(name)), out(to.filePath(name));
        if (out.exists()) continue;
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return 1;
        const QByteArray jpeg = in.readAll();
        if (!jpeg.startsWith("\xFF\xD8") ||
            out.write(jpeg.left(2) + segment + jpeg.mid(2)) != jpeg.size() + segment.size())
            return 1;
        ++written;
    }
    std::fprintf(stderr, "tagged %d photos\n", written);
    return 0;
}
