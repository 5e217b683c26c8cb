/*
 * Routes a click to the pad; the confirm button ignores _fixedSlot, other slots pass it to
 * TryRefund.
 */
#include "dungeon/SacSlot.h"

#include "dungeon/SacpadBehavior.h"
#include "engine/core/Log.h"

namespace lex {

void SacSlot::Interact() {
    if (!_mySacpad) {
        Log::Warning("A sacrifice slot with no pad");
        return;
    }
    if (_isSubmitButton) _mySacpad->ConfirmSacrifice();
    else _mySacpad->TryRefund(_fixedSlot);
}

}  // namespace lex
