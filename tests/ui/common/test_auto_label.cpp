// A caption sized by its text: after any run of new texts, fonts and frames it has the size
// its text takes in its font now (widest line, every line's height, the frame's two pixels),
// however many captions share a text or a font and whatever they were sized to before.
#include <QFontMetrics>
#include <QtTest>

#include "common/AutoLabel.h"

using namespace av;

namespace {

QSize expectedPx(const QString& text, const QFont& font, bool border) {
    const QFontMetrics fm(font);
    int w = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& l : lines) w = std::max(w, fm.horizontalAdvance(l));
    const int frame = border ? 2 : 0;
    return {w + frame, fm.height() * static_cast<int>(lines.size()) + frame};
}

}  // namespace

class TestAutoLabel : public QObject {
    Q_OBJECT
private slots:
    void sizeFollowsTextFontAndFrame() {
        QWidget sheet;
        AutoLabel a(&sheet), b(&sheet);
        QFont small = sheet.font();
        small.setPointSizeF(10);
        QFont large = small;
        large.setPointSizeF(14);
        for (AutoLabel* l : {&a, &b}) {
            l->setLabelFont(small);
            l->setCaption(QStringLiteral("12"));
        }
        const auto check = [](AutoLabel& l, const QString& what) {
            const QSize want = expectedPx(l.caption(), l.labelFont(), l.border());
            QVERIFY2(l.size() == want, qPrintable(QStringLiteral("%1: %2x%3, expected %4x%5")
                                                      .arg(what)
                                                      .arg(l.width())
                                                      .arg(l.height())
                                                      .arg(want.width())
                                                      .arg(want.height())));
        };
        check(a, QStringLiteral("first text"));
        a.setBorder(true);
        check(a, QStringLiteral("frame on"));
        a.setCaption(QStringLiteral("海辺の凧\nふたつめの行"));
        check(a, QStringLiteral("a new text of two lines with the frame on"));
        a.setFontPointSize(14);
        check(a, QStringLiteral("a larger font"));
        a.setBorder(false);
        check(a, QStringLiteral("frame off in the larger font"));
        a.setLabelFont(small);
        check(a, QStringLiteral("back to the small font"));
        b.setLabelFont(large);
        b.setCaption(a.caption());
        check(b, QStringLiteral("another caption, the same text in another font"));
        AutoLabel c(&sheet);
        c.copySettingsFrom(b);
        check(c, QStringLiteral("made from a template"));
        c.setCaption(QStringLiteral("1234567"));
        c.setBorder(true);
        check(c, QStringLiteral("the copy given its own text"));

        // A caption without a font of its own follows the one it inherits.
        QWidget other;
        AutoLabel plain(&other);
        plain.setCaption(QStringLiteral("見出し"));
        QFont inherited = other.font();
        inherited.setPointSizeF(20);
        other.setFont(inherited);
        plain.setBorder(false);
        check(plain, QStringLiteral("the inherited font made larger"));
    }
};

QTEST_MAIN(TestAutoLabel)
#include "test_auto_label.moc"
