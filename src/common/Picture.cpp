#include "common/Picture.h"

#include <QImageReader>
#include <cmath>

namespace av {

Picture::~Picture() = default;

PicturePtr Picture::load(const QString& path, QString* error) { return load(path, QSize(), error); }

PicturePtr Picture::load(const QString& path, QSize thumbBox, QString* error) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QImage img = reader.read();
    if (img.isNull()) {
        if (error) *error = reader.errorString();
        return nullptr;
    }
    auto p = PicturePtr(new Picture());
    p->path_ = path;
    p->pixelSize_ = img.size();
    p->memory_ = img;
    if (thumbBox.isValid()) p->thumb_ = img.scaled(thumbBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return p;
}

PicturePtr Picture::fromImage(const QImage& image) {
    auto p = PicturePtr(new Picture());
    p->kind_ = Kind::Memory;
    p->memory_ = image;
    p->pixelSize_ = image.size();
    return p;
}

QSize Picture::himetricSize() const {
    auto hm = [](int px) { return static_cast<int>(std::lround(px * 2540.0 / 96.0)); };
    return QSize(hm(pixelSize_.width()), hm(pixelSize_.height()));
}

double Picture::ratio() const {
    const QSize h = himetricSize();
    if (h.width() == 0) return 0.0;
    return static_cast<double>(h.height()) / static_cast<double>(h.width());
}

QImage Picture::imageForSize(QSize) const { return memory_; }
QImage Picture::fullImage() const { return memory_; }
QImage Picture::thumbnail() const { return thumb_.isNull() ? memory_ : thumb_; }

}  // namespace av

namespace av {
void Picture::prefetchFull() const {}
bool Picture::fullIsReady() const { return !memory_.isNull(); }
}  // namespace av
