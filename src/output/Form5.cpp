#include "output/Form5.h"

#include "common/Fonts.h"
#include "shell/Program.h"

namespace av {

Form5::Form5(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("一覧画像アルバム化一時画像"));
}

}  // namespace av
