#include "Calendar.h"

#include "app/FrmTombolix.h"

namespace tbx {

void Calendar::close() {
    f.FrmDate.visible = false;
}

void Calendar::createDayLabels() {}

} // namespace tbx
