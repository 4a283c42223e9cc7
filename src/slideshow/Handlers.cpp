#include "shell/Handlers.h"

#include "shell/Program.h"
#include "slideshow/Slideshow.h"

namespace av::slideshow {

void connectHandlers(Program& p) { install(p); }

}  // namespace av::slideshow
