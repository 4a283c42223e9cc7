#include "shell/Handlers.h"

#include "shell/Program.h"

namespace av::colour {

void connectHandlers(Program&) {}

}  // namespace av::colour
