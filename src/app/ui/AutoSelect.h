#pragma once

namespace tbx {

class FrmTombolix;

// The automatic draw: one number every half second until a line is complete.
class AutoSelect {
public:
    explicit AutoSelect(FrmTombolix& form) : f(form) {}

    // Click of the auto-select button: starts or stops the draw.
    void toggleAutoSelect();
    // Timer1: draws one number that is not selected yet and marks it.
    void autoSelectTick();
    // Tool tip of the button while the mouse is over it.
    void mouseMove();
    bool running() const;
    void stop();

private:
    FrmTombolix& f;
};

} // namespace tbx
