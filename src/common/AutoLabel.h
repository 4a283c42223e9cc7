#pragma once
// A label: caption, font, colours, opaque or transparent background, optional thin
// frame, and (when auto-size is on) a size that follows its text.
#include <QColor>
#include <QFont>
#include <QSize>
#include <QWidget>

#include "common/TwipControl.h"

namespace av {

class AutoLabel : public QWidget, public TwipGeometry {
    Q_OBJECT
public:
    explicit AutoLabel(QWidget* parent = nullptr, bool autoSize = true);

    int index() const { return index_; }
    void setIndex(int i) { index_ = i; }
    // A number its owner keeps on the label (a caption keeps the kind its text was made
    // from); 0 until set, and not copied with the settings.
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    QString caption() const { return caption_; }
    void setCaption(const QString& text);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool border() const { return border_; }
    void setBorder(bool on);
    bool opaque() const { return opaque_; }
    void setOpaque(bool on);
    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    QColor foreColor() const { return fore_; }
    void setForeColor(const QColor& c);
    QFont labelFont() const { return ownFont_ ? font_ : font(); }
    void setLabelFont(const QFont& f);
    void setFontPointSize(double pt);
    Qt::Alignment alignment() const { return align_; }
    void setAlignment(Qt::Alignment a) {
        align_ = a;
        update();
    }

    void copySettingsFrom(const AutoLabel& t);

signals:
    void clicked(int index);
    void doubleClicked(int index);
    void captionChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    void fitToText();
    // The text's size in the label's font, kept until the text or the font changes: a frame
    // put on or taken off (and its undo) sizes ten thousand captions without looking at
    // their texts again.
    QSize textPx_;
    bool measured_ = false;
    // The label's own font, kept here rather than set on the widget: setting a widget's
    // font sends events through every filter, which ten thousand captions feel. Until one
    // is set, the label writes in the font it inherits.
    QFont font_;
    bool ownFont_ = false;
    int index_ = 0;
    int tag_ = 0;
    QString caption_;
    bool autoSize_ = true;
    bool border_ = false;
    bool opaque_ = true;
    bool pressed_ = false;
    QColor back_;
    QColor fore_ = Qt::black;
    Qt::Alignment align_ = Qt::AlignLeft | Qt::AlignTop;
};

}  // namespace av
