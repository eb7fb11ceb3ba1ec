#include "BlankMenuBar.h"

#include <QProxyStyle>

namespace tbx::desktop {

namespace {

// The bar's only item has no caption, so the Alt key must not take the keyboard to
// it: keys typed after Alt would vanish into an item nobody sees.
class NoAltNavigationStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

BlankMenuBar::BlankMenuBar(QWidget* parent) : QMenuBar(parent) {
    setNativeMenuBar(false);
    auto* style = new NoAltNavigationStyle;
    style->setParent(this);
    setStyle(style);
    // A caption of blanks gives the item some width without any text.
    m_blank = addAction(QStringLiteral("      "));
    connect(m_blank, &QAction::triggered, this, &BlankMenuBar::blankClicked);
}

} // namespace tbx::desktop
