#include "shell/Handlers.h"

#include "shell/Program.h"

namespace av::output {

void connectHandlers(Program&) {}

}  // namespace av::output
