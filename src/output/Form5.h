#pragma once
// The window "一覧画像アルバム化一時画像": never-shown canvas of the sheet capture.
#include <QWidget>

namespace av {

class Program;

class Form5 : public QWidget {
    Q_OBJECT
public:
    explicit Form5(Program& program);
    Program& program;
};

}  // namespace av
