#include "common/AutoLabel.h"

#include "common/Announce.h"
#include "common/TextSizes.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace av {

AutoLabel::AutoLabel(QWidget* parent, bool autoSize) : QWidget(parent), TwipGeometry(this), autoSize_(autoSize) {
    back_ = QApplication::palette().color(QPalette::Window);
}

void AutoLabel::setCaption(const QString& text) {
    const bool changed = text != caption_;
    caption_ = text;
    if (changed) measured_ = false;
    if (autoSize_) fitToText();
    update();
    if (!changed) return;
    emit captionChanged(caption_);
    // A reader names the label by its caption.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    announce(renamed);
}

void AutoLabel::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_) fitToText();
}

void AutoLabel::setBorder(bool on) {
    border_ = on;
    if (autoSize_) fitToText();
    update();
}

void AutoLabel::setOpaque(bool on) {
    opaque_ = on;
    update();
}

void AutoLabel::setBackColor(const QColor& c) {
    back_ = c;
    update();
}

void AutoLabel::setForeColor(const QColor& c) {
    fore_ = c;
    update();
}

void AutoLabel::setLabelFont(const QFont& f) {
    // Resolved against the inherited font, as the widget's own font would be. Captions given
    // one font one after another (a restyle of ten thousand, its undo) share one resolved
    // font: comparing and measuring shared fonts then looks no further than the sharing.
    static QFont given, inherited, resolved;
    const QFont parentFont = font();
    const auto same = [](const QFont& a, const QFont& b) { return a == b && a.resolveMask() == b.resolveMask(); };
    if (!same(f, given) || !same(parentFont, inherited)) {
        given = f;
        inherited = parentFont;
        resolved = f.resolve(parentFont);
    }
    font_ = resolved;
    ownFont_ = true;
    measured_ = false;
    if (autoSize_) fitToText();
    update();
}

void AutoLabel::setFontPointSize(double pt) {
    QFont f = labelFont();
    f.setPointSizeF(pt);
    setLabelFont(f);
}

void AutoLabel::copySettingsFrom(const AutoLabel& t) {
    autoSize_ = t.autoSize_;
    border_ = t.border_;
    opaque_ = t.opaque_;
    back_ = t.back_;
    fore_ = t.fore_;
    align_ = t.align_;
    font_ = t.labelFont();
    ownFont_ = true;
    setGeometryTw(t.Left(), t.Top(), t.Width(), t.Height());
    caption_ = t.caption_;
    // Measured in the same font and text.
    textPx_ = t.textPx_;
    measured_ = t.measured_;
    if (autoSize_) fitToText();
}

void AutoLabel::fitToText() {
    if (!measured_) {
        textPx_ = textSize(labelFont(), caption_);
        measured_ = true;
    }
    const int frame = border_ ? 2 : 0;
    Resize(twips::fromPx(textPx_.width() + frame), twips::fromPx(textPx_.height() + frame));
}

void AutoLabel::changeEvent(QEvent* e) {
    // A label without a font of its own writes in the one it inherits.
    if (e->type() == QEvent::FontChange && !ownFont_) measured_ = false;
    QWidget::changeEvent(e);
}

void AutoLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (opaque_) p.fillRect(rect(), back_);
    const int frame = border_ ? 1 : 0;
    p.setPen(fore_);
    p.setFont(labelFont());
    p.drawText(rect().adjusted(frame, frame, -frame, -frame), static_cast<int>(align_), caption_);
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void AutoLabel::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton;
    e->ignore();  // let a drag on the label reach the container's drop rules
    e->accept();
}
void AutoLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (pressed_ && rect().contains(e->position().toPoint())) emit clicked(index_);
    pressed_ = false;
}
void AutoLabel::mouseDoubleClickEvent(QMouseEvent*) {
    emit clicked(index_);  // a double-click delivers its click first
    emit doubleClicked(index_);
}

}  // namespace av
