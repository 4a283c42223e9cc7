#include "output/Form6.h"

#include "common/Fonts.h"
#include "shell/Program.h"

namespace av {

Form6::Form6(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("アルバム題名入力"));
}

}  // namespace av
