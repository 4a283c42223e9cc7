#pragma once
// The window "背景色指定": colour picker.
#include <QWidget>

namespace av {

class Program;

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(Program& program);
    Program& program;
};

}  // namespace av
