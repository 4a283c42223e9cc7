/*
 * Shrinks a picture by area averaging, one stored row at a time, with positions in whole units on
 * both axes (sampleSpan per sample, pixelSpan per pixel). The constructor works out each output
 * column's samples and edge weights once; addRow adds each row into running sums by the part of it
 * inside each output row, and finishRow turns a completed output row's sums into means, hands them
 * to the callback and clears the sums. Rows must come top to bottom.
 */
#include "common/picture/AreaShrinker.h"

#include <algorithm>

namespace av::picture {

namespace {

// Bounds the fixed per-column arrays in finishRow; the constructor rejects more channels.
constexpr int kMostChannels = 4;

// Sums of one output column: `first` to `last` of the row's sums (`channels` each), the edges
// weighed by the part inside, the samples between by a whole span (added first, weighed once).
template <int C, typename Value>
void sumColumn(const Value* sums, int first, int last, Value firstWeight, Value lastWeight, Value whole, Value* s) {
    const Value* at = sums + qsizetype(first) * C;
    // The column lies inside one sample, whose weight is then the column's whole span.
    if (first == last) {
        for (int k = 0; k < C; ++k) s[k] = firstWeight * at[k];
        return;
    }
    Value between[C] = {};
    for (int x = first + 1; x < last; ++x)
        for (int k = 0; k < C; ++k) between[k] += sums[qsizetype(x) * C + k];
    const Value* end = sums + qsizetype(last) * C;
    for (int k = 0; k < C; ++k) s[k] = firstWeight * at[k] + whole * between[k] + lastWeight * end[k];
}

// One stored row's pixels weighed by their alpha (the last of C channels) and by `weight`.
template <int C, typename Sample, typename Value>
void addWeighedByAlpha(const Sample* row, int pixels, int stride, Value weight, Value* sums) {
    for (int x = 0; x < pixels; ++x, row += stride, sums += C) {
        // The colour channels are weighed by alpha times the row weight; the alpha channel only by
        // the row weight.
        const Value a = weight * Value(row[C - 1]);
        for (int k = 0; k < C - 1; ++k) sums[k] += a * Value(row[k]);
        sums[C - 1] += a;
    }
}

}  // namespace

bool AreaAxis::valid() const {
    // The last pixel starts before the samples end; positions stay far from overflowing.
    constexpr qint64 kMostUnits = qint64(1) << 50;
    // Keeps samples * sampleSpan and pixels * pixelSpan below 2^50, so products of positions
    // cannot overflow.
    return samples > 0 && pixels > 0 && sampleSpan > 0 && pixelSpan > 0 && sampleSpan < kMostUnits &&
           pixelSpan < kMostUnits / pixels && qint64(samples) < kMostUnits / sampleSpan &&
           qint64(pixels - 1) * pixelSpan < qint64(samples) * sampleSpan;
}

template <typename Sample>
AreaShrinker<Sample>::AreaShrinker(AreaAxis across, AreaAxis down, int channels, RowDone done, Alpha alpha, int stride)
    : across_(across),
      down_(down),
      channels_(channels),
      stride_(stride > 0 ? stride : channels),
      alpha_(alpha),
      done_(std::move(done)) {
    // A rejected set-up leaves ok_ false: addRow then does nothing and the callback is never
    // called. Alpha weighting needs alpha as the last of 2 or 4 channels.
    ok_ = across.valid() && down.valid() && channels >= 1 && channels <= kMostChannels && stride_ >= channels &&
          (alpha == Alpha::None || channels == 2 || channels == 4) && done_;
    if (!ok_) return;
    const qint64 sampleSpan = across.sampleSpan, pixelSpan = across.pixelSpan;
    const qint64 extent = qint64(across.samples) * sampleSpan;
    columns_.resize(std::size_t(across.pixels));
    // Example: 5 samples of span 2 (extent 10) into 3 pixels of span 3; column 0 covers [0,3) with
    // samples 0 and 1, weights 2 and 1, span 3. With pixel span 4, the last column is clamped to
    // [8,10), span 2.
    for (qint64 j = 0; j < across.pixels; ++j) {
        Column& c = columns_[std::size_t(j)];
        const qint64 begin = j * pixelSpan, end = std::min((j + 1) * pixelSpan, extent);
        c.first = int(begin / sampleSpan);
        c.last = int((end - 1) / sampleSpan);
        c.firstWeight = Value(std::min((c.first + 1) * sampleSpan, end) - begin);
        c.lastWeight = Value(end - std::max(c.last * sampleSpan, begin));
        c.span = Value(end - begin);
    }
    // One running sum per stored sample and channel, summed down the rows of the current output
    // row.
    sums_.assign(std::size_t(across.samples) * std::size_t(channels), Value(0));
    means_.assign(std::size_t(across.pixels) * std::size_t(channels), Value(0));
}

template <typename Sample>
void AreaShrinker<Sample>::addRow(const Sample* row) {
    // Rows after the last output row is done are counted but add nothing.
    if (!ok_ || y_ >= down_.samples) return;
    // Stored row y spans [y * sampleSpan, (y + 1) * sampleSpan): it goes to every output row
    // it reaches, by the part of it inside each.
    const qint64 extent = qint64(down_.samples) * down_.sampleSpan;
    qint64 at = qint64(y_) * down_.sampleSpan;
    const qint64 bottom = at + down_.sampleSpan;
    ++y_;
    // Trace with sampleSpan 2, pixelSpan 3: row 0 adds weight 2 to output row 0; row 1 adds 1
    // more, which completes [0,3) and emits it, then adds 1 to output row 1.
    while (at < bottom && out_ < down_.pixels) {
        const qint64 begin = qint64(out_) * down_.pixelSpan;
        const qint64 end = std::min(begin + down_.pixelSpan, extent);
        const qint64 to = std::min(bottom, end);
        accumulate(row, Value(to - at));
        at = to;
        if (at == end) finishRow(end - begin);
    }
}

template <typename Sample>
void AreaShrinker<Sample>::accumulate(const Sample* __restrict row, Value weight) {
    Value* __restrict sums = sums_.data();
    const int pixels = across_.samples;
    if (alpha_ == Alpha::Weights) {
        if (channels_ == 2) addWeighedByAlpha<2>(row, pixels, stride_, weight, sums);
        if (channels_ == 4) addWeighedByAlpha<4>(row, pixels, stride_, weight, sums);
        return;
    }
    // Extra interleaved channels past `channels` are skipped by stepping a whole stride.
    if (stride_ != channels_) {
        for (int x = 0; x < pixels; ++x, row += stride_, sums += channels_)
            for (int k = 0; k < channels_; ++k) sums[k] += weight * Value(row[k]);
        return;
    }
    // In blocks of a fixed length, which the compiler turns into vector instructions.
    constexpr int kBlock = 16;
    const qsizetype count = qsizetype(pixels) * channels_, blocks = count / kBlock * kBlock;
    for (qsizetype i = 0; i < blocks; i += kBlock)
        for (int k = 0; k < kBlock; ++k) sums[i + k] += weight * Value(row[i + k]);
    for (qsizetype i = blocks; i < count; ++i) sums[i] += weight * Value(row[i]);
}

template <typename Sample>
void AreaShrinker<Sample>::finishRow(qint64 rowSpan) {
    const int c = channels_;
    const Value whole = Value(across_.sampleSpan), height = Value(rowSpan);
    Value* means = means_.data();
    for (const Column& col : columns_) {
        Value s[kMostChannels];
        switch (c) {
            case 1:
                sumColumn<1>(sums_.data(), col.first, col.last, col.firstWeight, col.lastWeight, whole, s);
                break;
            case 2:
                sumColumn<2>(sums_.data(), col.first, col.last, col.firstWeight, col.lastWeight, whole, s);
                break;
            case 3:
                sumColumn<3>(sums_.data(), col.first, col.last, col.firstWeight, col.lastWeight, whole, s);
                break;
            default:
                sumColumn<4>(sums_.data(), col.first, col.last, col.firstWeight, col.lastWeight, whole, s);
                break;
        }
        // One division by the area: whole sums give correctly rounded means.
        const Value area = col.span * height;
        // With Alpha::Weights, the colour channels come out as means of value times alpha, and the
        // last channel as the mean alpha.
        for (int k = 0; k < c; ++k) *means++ = s[k] / area;
    }
    // The callback gets the output row number and means_, which the next finished row overwrites,
    // so it must copy what it keeps.
    done_(out_, means_.data());
    // Cleared so that the next output row starts from zero.
    std::fill(sums_.begin(), sums_.end(), Value(0));
    ++out_;
}

// Built for 8-bit and 16-bit samples.
template class AreaShrinker<quint8>;
template class AreaShrinker<quint16>;

}  // namespace av::picture
