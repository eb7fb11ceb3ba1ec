/*
 * Clears the rejection flag, so Editors::commitOrStay lets its caller go on.
 */
#include "Entries.h"

#include "app/FrmTombolix.h"

namespace tbx {

void Entries::commitEntry() {
    f.board.entryRejected = 0;
}

} // namespace tbx
