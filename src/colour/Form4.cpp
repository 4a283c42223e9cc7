#include "colour/Form4.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <optional>

#include "colour/ColourRules.h"
#include "common/Fonts.h"
#include "common/NumberRules.h"
#include "app/Program.h"
#include "common/OuterSize.h"

namespace av {

namespace {
// Tops of the five swatch rows, twips.
constexpr std::array<double, 5> kRowTops = {240, 500, 800, 1100, 1400};
// The window's designed outer size, twips.
constexpr double kWidth = 5460, kHeight = 3300;
}  // namespace

AutoLabel* Form4::makeSwatchTemplate() {
    auto* t = new AutoLabel(this, false);
    t->setObjectName(QStringLiteral("Labelx(0)"));
    t->setOpaque(true);
    t->setBackColor(QColor(255, 128, 128));
    t->setGeometryTw(120, 240, 280, 240);
    return t;
}

Form4::Form4(Program& p) : QWidget(nullptr), program(p), Labelx(makeSwatchTemplate()) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("背景色指定"));
    setWindowIcon(QIcon(QStringLiteral(":/app.png")));
    // No minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(fonts::font(QStringLiteral("ＭＳ ゴシック"), 9.75));
    back_ = QColor(192, 192, 192);
    setAttribute(Qt::WA_OpaquePaintEvent, true);

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometryTw(120, 2160, 5295, 1095);
    // The chart at its own size from the box's top-left corner, clipped by the box.
    Picture1->paintDrawing(colour::drawColourChart);
    connect(Picture1, &PictureBox::mouseDown, this, [this](Qt::MouseButton, double x, double y) {
        xc = toInt16(x).value_or(0);
        yc = toInt16(y).value_or(0);
    });
    connect(Picture1, &PictureBox::mouseUp, this, [this](Qt::MouseButton b, double x, double y) {
        if (b == Qt::LeftButton && Picture1->rect().contains(twips::toPx(x), twips::toPx(y))) pickFromChart();
    });

    Labelx.setOnCreate(
        [this](AutoLabel* s) { connect(s, &AutoLabel::clicked, this, [this, s] { emit picked(s->backColor()); }); });
    connect(Labelx.templ(), &AutoLabel::clicked, this, [this] { emit picked(Labelx.templ()->backColor()); });
    buildSwatches();
    // 5460 x 3300 twips outside, frame included; the window grows where the frame would
    // cut off the chart box below the swatches.
    keepFixedOuterSizeTw(this, kWidth, kHeight);
}

Form4::~Form4() = default;

void Form4::print(const QString& text, double x, double y) {
    // As large as the window can ever be inside: its designed outer size.
    drawing_.resize(QSize(twips::toPx(kWidth), twips::toPx(kHeight)), devicePixelRatioF());
    const QPoint at(twips::toPx(x), twips::toPx(y));
    std::optional<QRect> covered;
    drawing_.paint([&](QPainter& painter) {
        painter.setFont(font());
        painter.setPen(Qt::black);
        QRect r;
        painter.drawText(QRect(at, drawing_.size()), Qt::AlignLeft | Qt::AlignTop, text, &r);
        // The place in logical pixels, as the logical drawing has it.
        if (!covered) covered = r;
    });
    written_.push_back({text, covered.value_or(QRect())});
}

void Form4::buildSwatches() {
    // First row: the numbers above the swatches, and each swatch right of the one before.
    for (int n = 0; n < colour::kSwatchesPerRow; ++n) {
        const AutoLabel* prev = Labelx.at(n);
        print(QLatin1Char(' ') + QString::number(n), prev->Left(), 15);
        if (n == colour::kSwatchesPerRow - 1) break;
        AutoLabel* s = Labelx.load(n + 1);
        s->Move(prev->Left() + prev->Width(), prev->Top());
        s->setBackColor(colour::swatchColour(n + 1));
        s->show();
    }
    // Rows 2 to 5: the first swatch under swatch 0, the others right of the one before.
    for (int row = 1; row < 5; ++row) {
        const int first = row * colour::kSwatchesPerRow;
        for (int p = 0; p < colour::kSwatchesPerRow; ++p) {
            const AutoLabel* prev = p == 0 ? Labelx.templ() : Labelx.at(first + p - 1);
            AutoLabel* s = Labelx.load(first + p);
            s->Move(p == 0 ? prev->Left() : prev->Left() + prev->Width(), kRowTops[static_cast<std::size_t>(row)]);
            s->setBackColor(colour::swatchColour(first + p));
            s->show();
        }
    }
    print(QStringLiteral("指定色をクリックしてください。"), 150, 1820);
}

void Form4::pickFromChart() {
    // The colour the chart shows at the point of the last press.
    const QImage shown = Picture1->grab(QRect(twips::toPx(xc), twips::toPx(yc), 1, 1)).toImage();
    if (shown.isNull()) return;
    emit picked(shown.pixelColor(0, 0));
}

void Form4::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    painter.fillRect(e->rect(), back_);
    drawing_.drawOn(painter, e->rect());
}

void Form4::mousePressEvent(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }

void Form4::mouseReleaseEvent(QMouseEvent* e) {
    // A click on the free surface picks the window's own grey.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    if (click) emit picked(back_);
}

void Form4::closeEvent(QCloseEvent* e) {
    e->accept();
    emit closing();
}

}  // namespace av
