#include "output/Form8.h"

#include "common/Fonts.h"
#include "shell/Program.h"

namespace av {

Form8::Form8(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("保存ファイル名入力"));
}

}  // namespace av
