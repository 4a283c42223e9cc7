#include "shell/Handlers.h"

#include "list/CaptionOptions.h"
#include "list/ListSizeMenus.h"
#include "list/RemoveArrange.h"
#include "shell/Program.h"

namespace av::list {

void connectHandlers(Program& p) {
    connectListSizeMenus(p);
    connectRemoveArrange(p);
    connectCaptionOptions(p);
}

}  // namespace av::list
