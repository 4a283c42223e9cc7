#include "shell/Handlers.h"

#include "shell/Program.h"

namespace av::slideshow {

void connectHandlers(Program&) {}

}  // namespace av::slideshow
