#include "colour/Form4.h"

#include "common/Fonts.h"
#include "shell/Program.h"

namespace av {

Form4::Form4(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("背景色指定"));
}

}  // namespace av
