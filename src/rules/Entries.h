#pragma once

namespace tbx {

class FrmTombolix;

// Committing and validating what is typed into the overlay editors.
class Entries {
public:
    explicit Entries(FrmTombolix& form) : f(form) {}

    // Not built yet: the entry rules arrive with the editing work. Until then a
    // commit accepts nothing and refuses nothing.
    void commitEntry();

private:
    FrmTombolix& f;
};

} // namespace tbx
