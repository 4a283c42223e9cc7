#pragma once
// The window "保存ファイル名入力": save file name input.
#include <QWidget>

namespace av {

class Program;

class Form8 : public QWidget {
    Q_OBJECT
public:
    explicit Form8(Program& program);
    Program& program;
};

}  // namespace av
