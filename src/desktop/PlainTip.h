#pragma once

#include <QString>
#include <QTextDocument>

namespace tbx::desktop {

// A plain text as a tool tip, never read as markup: a text the tip would take for
// markup (a name that starts like a tag) is escaped. Tips hold players' names, shown
// as they were typed.
inline QString plainTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<nobr>") + text.toHtmlEscaped() + QStringLiteral("</nobr>");
}

} // namespace tbx::desktop
