#pragma once
// The window "アルバム題名入力": album title input.
#include <QWidget>

namespace av {

class Program;

class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(Program& program);
    Program& program;
};

}  // namespace av
