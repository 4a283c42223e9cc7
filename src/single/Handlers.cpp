#include "shell/Handlers.h"

#include "shell/Program.h"

namespace av::single {

void connectHandlers(Program&) {}

}  // namespace av::single
