#pragma once
// The list display window "一覧表示": the sheet Picture1 holding the thumbnails
// (Imagex), their captions (Labelx), the album title (Label1) and two edit boxes.
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "common/AutoLabel.h"
#include "common/ControlArray.h"
#include "common/ImageControl.h"
#include "common/PictureBox.h"

namespace av {

class Program;

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(Program& program);
    ~Form2() override;

    Program& program;
    QTimer* Timer1;
    PictureBox* Picture1;  // the sheet
    QLineEdit* Text2;      // title editor
    QLineEdit* Text1;      // caption editor
    AutoLabel* Label1;     // album title
    ControlArray<ImageControl> Imagex;
    ControlArray<AutoLabel> Labelx;

    // Members kept between events.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int16_t indexn3 = 0;

    // The sheet's place in the window's client area, in twips.
    double sheetLeft() const { return Picture1->Left(); }
    double sheetTop() const { return Picture1->Top(); }

    // Brings a control of the sheet to the front; the edit boxes stay above it.
    void bringToFrontOnSheet(QWidget* w);
    // Keeps the two edit boxes above the thumbnails and captions, in their own order.
    void keepEditorsOnTop();

    // Outer size of the window (frame included), in twips.
    double outerWidth() const;
    double outerHeight() const;
    void setOuterTop(double top);
    double outerTop() const;

signals:
    void closing();
    void keyPressed(int key);

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool outerSized_ = false;
    ImageControl* makeImageTemplate();
    AutoLabel* makeLabelTemplate();
};

}  // namespace av
