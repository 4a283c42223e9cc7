#include "shell/Handlers.h"

#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "list/ListWindow.h"
#include "shell/Form1.h"
#include "shell/Program.h"

namespace av::list {

void connectHandlers(Program& p) {
    auto* builder = new ListBuilder(p, p.form2());
    QObject::connect(p.form1()->Command7, &QPushButton::clicked, builder, [builder] { builder->run(); });
    new ListWindow(p);
}

}  // namespace av::list
