// The area averaging the PNG, 16-bit TIFF and HEIF decoders shrink with, on pictures small
// enough to work out by hand: the weights of samples cut by an output pixel's edge, the last
// pixel of a whole-factor shrink taking what is left, a chroma plane reaching past an odd
// picture, one sample spread over several pixels, alpha weighing the colours, and means of
// 16-bit samples exact to the half. The decoders' own tests compare whole pictures within a
// few levels, which a wrong weight at one edge passes.
#include <QtTest>

#include <vector>

#include "common/picture/AreaShrinker.h"

using av::picture::AreaAxis;
using av::picture::AreaShrinker;

Q_DECLARE_METATYPE(AreaAxis)
Q_DECLARE_METATYPE(std::vector<quint8>)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// The means `shrinker`-fed rows give, row after row; empty when the shrinker refuses.
template <typename Sample>
std::vector<double> shrink(AreaAxis across, AreaAxis down, int channels, const std::vector<Sample>& samples,
                           typename AreaShrinker<Sample>::Alpha alpha = AreaShrinker<Sample>::Alpha::None,
                           bool* finished = nullptr) {
    std::vector<double> means;
    int expectedRow = 0;
    AreaShrinker<Sample> shrinker(
        across, down, channels,
        [&](int row, const typename AreaShrinker<Sample>::Value* m) {
            if (row != expectedRow++) means.push_back(-1);  // out of order: fails any comparison
            means.insert(means.end(), m, m + std::size_t(across.pixels) * channels);
        },
        alpha);
    if (!shrinker.ok()) return {};
    const std::size_t rowLength = std::size_t(across.samples) * channels;
    for (std::size_t at = 0; at + rowLength <= samples.size(); at += rowLength) shrinker.addRow(&samples[at]);
    if (finished) *finished = shrinker.finished();
    return means;
}

}  // namespace

class TestAreaShrinker : public QObject {
    Q_OBJECT
private slots:
    // One axis at a time, along a row and down a column alike (one-row and one-column
    // pictures): the means each output pixel gets, worked out by hand.
    void oneAxisMeans_data() {
        QTest::addColumn<AreaAxis>("axis");
        QTest::addColumn<std::vector<quint8>>("samples");
        QTest::addColumn<std::vector<double>>("means");
        // 3 onto 2: each pixel 1.5 samples, the middle one halved between them.
        QTest::newRow("3 onto 2") << AreaAxis::fitted(3, 2) << std::vector<quint8>{0, 30, 60}
                                  << std::vector<double>{10, 50};
        // 7 onto 3: 7/3 samples each; pixel 1 takes 2/3 of sample 2, all of 3, 2/3 of 4.
        QTest::newRow("7 onto 3") << AreaAxis::fitted(7, 3) << std::vector<quint8>{0, 0, 90, 30, 60, 210, 210}
                                  << std::vector<double>{(90.0 / 3) * 3 / 7, (60 + 30 + 40) * 3.0 / 7,
                                                         (20 + 210 + 210) * 3.0 / 7};
        QTest::newRow("whole factor 1") << AreaAxis::fitted(4, 4) << std::vector<quint8>{1, 2, 3, 4}
                                        << std::vector<double>{1, 2, 3, 4};
        QTest::newRow("all onto 1") << AreaAxis::fitted(5, 1) << std::vector<quint8>{1, 2, 3, 4, 255}
                                    << std::vector<double>{53};
        // By 2: the last pixel the one sample left.
        QTest::newRow("5 by 2") << AreaAxis::byFactor(5, 2) << std::vector<quint8>{10, 20, 30, 40, 50}
                                << std::vector<double>{15, 35, 50};
        // Chroma of a 3-pixel line: 2 samples of 2 pixels each (the second half outside),
        // onto 2 pixels of 1.5: the second takes the first sample's last half pixel.
        QTest::newRow("chroma past an odd edge")
            << AreaAxis{2, 2, 2 * 2, 3} << std::vector<quint8>{0, 90} << std::vector<double>{0, 60};
        // 2 onto 3: pixels within a sample take it; the middle one straddles both.
        QTest::newRow("2 spread onto 3") << AreaAxis::fitted(2, 3) << std::vector<quint8>{30, 90}
                                         << std::vector<double>{30, 60, 90};
    }
    void oneAxisMeans() {
        QFETCH(AreaAxis, axis);
        QFETCH(std::vector<quint8>, samples);
        QFETCH(std::vector<double>, means);
        const AreaAxis one = AreaAxis::fitted(1, 1);
        for (const bool down : {false, true}) {
            bool finished = false;
            const std::vector<double> got =
                down ? shrink(one, axis, 1, samples, {}, &finished) : shrink(axis, one, 1, samples, {}, &finished);
            QVERIFY2(finished, down ? "down" : "across");
            QCOMPARE(got.size(), means.size());
            for (std::size_t i = 0; i < means.size(); ++i)
                QVERIFY2(std::abs(got[i] - means[i]) < 1e-4, qPrintable(QStringLiteral("%1 pixel %2: %3, not %4")
                                                                            .arg(down ? "down" : "across")
                                                                            .arg(i)
                                                                            .arg(got[i])
                                                                            .arg(means[i])));
        }
    }

    // Both axes cut at once: each weight is the product of its two parts.
    void fractionalAreaOfRowsAndColumns() {
        // 3 x 3 onto 2 x 2: the corner pixel covers 1 + 0.5 + 0.5 + 0.25 of the samples.
        const std::vector<quint8> samples{0, 40, 80, 40, 80, 120, 80, 120, 160};
        const std::vector<double> got = shrink(AreaAxis::fitted(3, 2), AreaAxis::fitted(3, 2), 1, samples);
        const double corner = (0 + 0.5 * 40 + 0.5 * 40 + 0.25 * 80) / 2.25;
        const double far = (0.25 * 80 + 0.5 * 120 + 0.5 * 120 + 160) / 2.25;
        const std::vector<double> expected{corner, 80, 80, far};
        QCOMPARE(got.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) QVERIFY(std::abs(got[i] - expected[i]) < 1e-4);
    }

    // Alpha weighs the colours: a transparent pixel lends none, and the colour comes out
    // premultiplied (mean of alpha times colour); alpha itself is a plain mean.
    void alphaWeighsTheColours() {
        using S = AreaShrinker<quint8>;
        const std::vector<quint8> samples{200, 0, 100, 255};  // grey and alpha: transparent, opaque
        const std::vector<double> got =
            shrink(AreaAxis::fitted(2, 1), AreaAxis::fitted(1, 1), 2, samples, S::Alpha::Weights);
        QCOMPARE(got.size(), std::size_t(2));
        QCOMPARE(got[0], 100.0 * 255 / 2);
        QCOMPARE(got[1], 255.0 / 2);
    }

    // 16-bit means are exact: a half stays a half (rounded up by the TIFF reader as its integer
    // sums were), and sums of alpha times colour over a whole square are not rounded.
    void sixteenBitMeansAreExact() {
        using S = AreaShrinker<quint16>;
        const std::vector<quint16> ramp{65534, 65535, 65535, 65534, 65535, 65535, 65535, 65535, 65535};
        const std::vector<double> plain = shrink(AreaAxis::byFactor(3, 2), AreaAxis::byFactor(3, 2), 1, ramp);
        QCOMPARE(plain, (std::vector<double>{65534.5, 65535, 65535, 65535}));
        const std::vector<quint16> weighed{65535, 65535, 65533, 65535, 1, 65535, 2, 65535};
        const std::vector<double> got =
            shrink(AreaAxis::byFactor(2, 2), AreaAxis::byFactor(2, 2), 2, weighed, S::Alpha::Weights);
        QCOMPARE(got, (std::vector<double>{(65535.0 + 65533.0 + 1 + 2) * 65535 / 4, 65535}));
    }

    // Axes a shrinker cannot fill are refused, not read past.
    void impossibleAxesAreRefused() {
        for (const AreaAxis& axis : {AreaAxis{0, 1, 1, 1}, AreaAxis{3, 0, 1, 1}, AreaAxis{4, 3, 1, 2},
                                     AreaAxis{3, 2, 0, 1}, AreaAxis{3, 2, 1, -1}})
            QVERIFY(shrink(axis, AreaAxis::fitted(1, 1), 1, std::vector<quint8>(8, 1)).empty());
        QVERIFY(shrink(AreaAxis::fitted(2, 1), AreaAxis::fitted(1, 1), 3, std::vector<quint8>(6, 1),
                       AreaShrinker<quint8>::Alpha::Weights)
                    .empty());
    }
};

QTEST_GUILESS_MAIN(TestAreaShrinker)
#include "test_area_shrinker.moc"
