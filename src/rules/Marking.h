#pragma once

namespace tbx {

class FrmTombolix;

// Marking drawn numbers and the two ways a selected number is shown.
class Marking {
public:
    explicit Marking(FrmTombolix& form) : f(form) {}

    // mode 0: Highlight, 1: Delete. Repaints every mark when the mode changes.
    void setMarkingMode(int mode);

private:
    FrmTombolix& f;
};

} // namespace tbx
