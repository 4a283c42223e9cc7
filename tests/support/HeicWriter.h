#pragma once
// HEIC files written by libheif's own encoder, with what phones put in them: a thumbnail item
// (here made from a picture of its own, to tell it from the picture), an Exif block with an
// orientation, and the container's own turn (irot/imir, which libheif writes for an
// orientation asked of the encoder).
#include <QByteArray>
#include <QImage>
#include <QString>

#include <libheif/heif.h>

#include <cstring>

namespace av::test {

struct HeicParts {
    QImage picture;  // even sizes
    // Scaled by the encoder to fit a square of `thumbnailSide` for the thumbnail item; none
    // when null.
    QImage thumbnail;
    int exifOrientation = 0;  // 0: no Exif block
    heif_orientation containerTurn = heif_orientation_normal;
    int thumbnailSide = 320;
};

namespace heicwriter {

inline heif_image* toHeif(const QImage& source) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_image* img = nullptr;
    if (heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &img).code !=
            heif_error_Ok ||
        heif_image_add_plane(img, heif_channel_interleaved, rgb.width(), rgb.height(), 8).code != heif_error_Ok)
        return img;
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(img, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    return img;
}

// A big-endian TIFF header with one IFD holding the orientation.
inline QByteArray exifWithOrientation(int orientation) {
    QByteArray b("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18);
    b += char(0);
    b += char(orientation);
    b += QByteArray(2 + 4, '\0');  // the value's padding, then no next IFD
    return b;
}

}  // namespace heicwriter

inline bool writeHeic(const QString& path, const HeicParts& parts) {
    using namespace heicwriter;
    heif_context* ctx = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_encoding_options* options = heif_encoding_options_alloc();
    heif_image* picture = toHeif(parts.picture);
    heif_image* thumbnail = parts.thumbnail.isNull() ? nullptr : toHeif(parts.thumbnail);
    heif_image_handle* primary = nullptr;
    heif_image_handle* thumb = nullptr;
    options->image_orientation = parts.containerTurn;
    bool ok = heif_context_get_encoder_for_format(ctx, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
              heif_encoder_set_lossy_quality(encoder, 95).code == heif_error_Ok &&
              heif_context_encode_image(ctx, picture, encoder, options, &primary).code == heif_error_Ok;
    if (ok && thumbnail)
        ok = heif_context_encode_thumbnail(ctx, thumbnail, primary, encoder, options, parts.thumbnailSide, &thumb)
                     .code == heif_error_Ok &&
             thumb;
    if (ok && parts.exifOrientation) {
        const QByteArray exif = exifWithOrientation(parts.exifOrientation);
        ok = heif_context_add_exif_metadata(ctx, primary, exif.constData(), int(exif.size())).code == heif_error_Ok;
    }
    if (ok) ok = heif_context_write_to_file(ctx, path.toLocal8Bit().constData()).code == heif_error_Ok;
    if (thumb) heif_image_handle_release(thumb);
    if (primary) heif_image_handle_release(primary);
    if (thumbnail) heif_image_release(thumbnail);
    if (picture) heif_image_release(picture);
    if (encoder) heif_encoder_release(encoder);
    heif_encoding_options_free(options);
    heif_context_free(ctx);
    return ok;
}

}  // namespace av::test
