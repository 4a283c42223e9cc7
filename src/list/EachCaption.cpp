/*
 * Runs a function over the sheet's existing captions, optionally after the caption template.
 */
#include "list/EachCaption.h"

#include "list/Form2.h"
#include "app/Program.h"

namespace av {

void forEachCaption(Program& p, const std::function<void(AutoLabel*)>& f) {
    const int maxid = p.state.maxid;
    for (const auto& [n, caption] : p.form2()->Labelx.elements()) {
        // Relies on ascending numbers: it stops at the first caption above maxid, so with maxid 0
        // no caption is visited.
        if (n > maxid) break;
        f(caption);
    }
}

void forTemplateAndCaptions(Program& p, const std::function<void(AutoLabel*)>& f) {
    f(p.form2()->Labelx.templ());
    forEachCaption(p, f);
}

}  // namespace av
