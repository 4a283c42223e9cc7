#pragma once
// The window "一覧画像アルバム化一時画像": never shown; its picture box is the canvas of
// the sheet capture, and the canvas's persistent image is the album picture.
#include <QImage>
#include <utility>
#include <QWidget>

#include "common/PictureBox.h"

namespace av {

class Program;

class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(Program& program);
    Program& program;

    PictureBox* Picture1;  // the canvas

    // The last captured picture (null before the first capture).
    QImage canvasImage() const { return Picture1->drawing(); }
    // Clears the canvas and gives it a new picture; the box takes the picture's size.
    void setCanvasImage(const QImage& image);
};

}  // namespace av
