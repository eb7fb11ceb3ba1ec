#pragma once

namespace tbx {

// Controls of the main window that can hold the keyboard focus.
enum class FocusTarget {
    None,
    TxtNumf,
    TxtPlayerf,
    GridNum,
    GridData,
    ScrollHgt,
    ScrollPage,
    CmdAuto,
    CmdHide,
    CmdTool, // with an index
    CmdDate3,
    CmbStart,
};

struct Focus {
    FocusTarget target = FocusTarget::None;
    int index = 0;
    bool operator==(const Focus&) const = default;
};

} // namespace tbx
