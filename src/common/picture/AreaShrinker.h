#pragma once
// Area averaging of a picture fed row by row: every output pixel is the mean of the area of
// the stored picture it covers, samples on its edges counted by the part of them that lies
// inside. Only one row of sums is held (the stored width), never the picture, so the decoders
// that read row by row (PNG, 16-bit TIFF) shrink while they read; the HEIF planes, each at its
// own size, are shrunk by the same sums.
//
// Positions along an axis are whole numbers of a unit that both a stored sample and an output
// pixel span whole, so the weights are exact: with whole weights and 16-bit samples the sums
// are exact, and the means as exact as one division makes them.
#include <QtGlobal>

#include <functional>
#include <type_traits>
#include <vector>

namespace av::picture {

// One axis: `samples` stored samples, each spanning `sampleSpan` units, averaged into `pixels`
// output pixels, each spanning `pixelSpan`. Output pixel i covers [i * pixelSpan, (i + 1) *
// pixelSpan), cut at the end of the samples; what of the samples lies beyond the last pixel is
// left out (a chroma sample reaching past the picture's odd edge).
struct AreaAxis {
    int samples = 0, pixels = 0;
    qint64 sampleSpan = 1, pixelSpan = 1;

    // `samples` spread evenly over `pixels` (samples / pixels samples each).
    static AreaAxis fitted(int samples, int pixels) { return {samples, pixels, pixels, samples}; }
    // Each pixel `factor` samples; the last takes what is left.
    static AreaAxis byFactor(int samples, int factor) {
        return {samples, factor > 0 ? (samples + factor - 1) / factor : 0, 1, factor};
    }
    // Every pixel covers some of the samples.
    bool valid() const;
};

// Shrinks rows of `channels` samples a pixel (8 bits: quint8; 9 to 16: quint16). The means are
// floats for 8-bit samples, doubles for 16-bit ones (whose products with alpha a float cannot
// hold exactly).
template <typename Sample>
class AreaShrinker {
public:
    using Value = std::conditional_t<sizeof(Sample) == 1, float, double>;
    enum class Alpha {
        None,     // every channel averaged alike
        Weights,  // the last channel is alpha and weighs the others: their means come out
                  // premultiplied (mean of alpha times colour), so that transparent pixels lend
                  // no colour
    };
    // Called with each output row once its last stored row is added: the row's number and its
    // means, `channels` a pixel, valid during the call.
    using RowDone = std::function<void(int row, const Value* means)>;

    // `stride`: samples from one pixel of a row to the next (0: `channels`), so that some of
    // a pixel's samples may be averaged alone.
    AreaShrinker(AreaAxis across, AreaAxis down, int channels, RowDone done, Alpha alpha = Alpha::None, int stride = 0);

    // False when the axes or the channels are not ones this shrinks (then rows are ignored).
    bool ok() const { return ok_; }
    // Adds the next stored row (`across.samples` pixels); rows past the last are ignored.
    void addRow(const Sample* row);
    // Every stored row added and every output row given.
    bool finished() const { return ok_ && y_ == down_.samples && out_ == down_.pixels; }

private:
    // The stored samples output column j covers: `first` to `last`, the first and the last
    // weighed by the part inside (in units), those between by a whole sample's span.
    struct Column {
        int first = 0, last = 0;
        Value firstWeight = 0, lastWeight = 0;
        Value span = 0;  // units the column covers
    };

    void accumulate(const Sample* row, Value weight);
    void finishRow(qint64 rowSpan);

    AreaAxis across_, down_;
    int channels_, stride_;
    Alpha alpha_;
    RowDone done_;
    bool ok_ = false;
    std::vector<Column> columns_;
    std::vector<Value> sums_;   // the weighted stored rows of the current output row, per sample
    std::vector<Value> means_;  // the output row being given
    int y_ = 0, out_ = 0;       // the next stored row, the current output row
};

extern template class AreaShrinker<quint8>;
extern template class AreaShrinker<quint16>;

}  // namespace av::picture
