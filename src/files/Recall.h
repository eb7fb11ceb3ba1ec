#pragma once

namespace tbx {

class FrmTombolix;

// The recall item, the command-line path and the file association.
class Recall {
public:
    explicit Recall(FrmTombolix& form) : f(form) {}

    // Repairs the .tbx association when it does not point at this program.
    // For now a placeholder that checks and writes nothing.
    void checkFileAssociation();
    // Fills the recall item from the last game (setting LST).
    void fillRecallItem();
    // The recall item: opens the last game. For now a placeholder that opens nothing.
    void recallGame();
    // Replaces gameFilePath with its canonical long form when every component
    // exists; true when it did.
    bool getLongFilename();

private:
    FrmTombolix& f;
};

} // namespace tbx
