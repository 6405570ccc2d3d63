// FORM7: the splash window shown while Quorvex starts.
#include "forms/faces.hpp"
#include "forms/forms.hpp"

namespace forms {

const rt::FormDef& form7() {
    static const rt::FormDef def = [] {
        // Centred: the place stored with it, (494, 253), is overridden by centring.
        rt::FormDef d = popup("FORM7", "Quorvex", 389, 203, {mincho(), 18});
        d.topmost = true;
        d.enabled = false;
        return d;
    }();
    return def;
}

}  // namespace forms
