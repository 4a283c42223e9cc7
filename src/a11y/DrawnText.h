#pragma once
// Text that a window draws on its own surface instead of showing it in a label: one
// object per text, a child of the window, so that assistive technology can be given it
// as static text. The object lives and dies with the window.
#include <QAccessibleInterface>
#include <QObject>
#include <QPointer>
#include <QRect>

namespace av::a11y {

class DrawnText : public QObject {
    Q_OBJECT
public:
    // `px`: where the text stands, in the window's pixels.
    DrawnText(QWidget* window, const QString& text, const QRect& px);
    QWidget* window() const;
    QString text() const { return text_; }
    QRect px() const { return px_; }

private:
    QString text_;
    QRect px_;
};

class AccessibleDrawnText : public QAccessibleInterface {
public:
    explicit AccessibleDrawnText(DrawnText* text);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override;

private:
    QPointer<DrawnText> text_;
};

}  // namespace av::a11y
