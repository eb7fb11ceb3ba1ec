#include "BlankMenuBar.h"

namespace tbx::desktop {

BlankMenuBar::BlankMenuBar(QWidget* parent) : QMenuBar(parent) {
    setNativeMenuBar(false);
    // A caption of blanks gives the item some width without any text.
    m_blank = addAction(QStringLiteral("      "));
    connect(m_blank, &QAction::triggered, this, &BlankMenuBar::blankClicked);
}

} // namespace tbx::desktop
