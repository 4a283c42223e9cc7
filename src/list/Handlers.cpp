#include "shell/Handlers.h"

#include "shell/Program.h"

namespace av::list {

void connectHandlers(Program&) {}

}  // namespace av::list
