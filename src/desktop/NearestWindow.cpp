/*
 * Lays out a modeless dialog with two lists and fills them from what nearestToComplete() works out
 * for a game. The constructor creates only empty widgets, so refresh() has to run before there is
 * anything to see or copy. It keeps the result to compare with the next one, and the plain text
 * for the Copy button.
 */
#include "NearestWindow.h"

#include "PlainList.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tbx::desktop {

NearestWindow::NearestWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Nearest to Complete - Tombolix"));
    setModal(false);
    m_summary = new QLabel(this);
    m_lines = makePlainList({QStringLiteral("Line"), QStringLiteral("Still needs")}, this);
    m_numbers = makePlainList({QStringLiteral("Number"), QStringLiteral("Completes"),
                               QStringLiteral("Advances"), QStringLiteral("Lines it completes")},
                              this);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_lines);
    split->addWidget(m_numbers);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role neither accepts nor rejects the dialog, so copying leaves it open.
    m_copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_text); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    resize(560, 520);
}

void NearestWindow::refresh(const Game& game) {
    Nearest nearest = nearestToComplete(game);
    // The first call always fills the lists, even if the result equals the default m_shown. Later
    // an equal result returns early, which also keeps the user's selection, since clear() would
    // drop it.
    if (!m_empty && nearest == m_shown)
        return;
    m_empty = false;
    m_text = nearestText(nearest);

    m_lines->clear();
    for (const LineNeeds& l : nearest.lines) {
        const QString needs = l.needs.empty() ? QStringLiteral("complete") : numberList(l.needs);
        auto* item = new QTreeWidgetItem(m_lines, {l.name, needs});
        item->setToolTip(1, Qt::convertFromPlainText(needs, Qt::WhiteSpacePre));
    }
    m_numbers->clear();
    for (const NumberEffect& e : nearest.numbers) {
        const QStringList names = namesOf(nearest, e.completes);
        auto* item = new QTreeWidgetItem(
            m_numbers, {QString::number(e.number), QString::number(e.completes.size()),
                        QString::number(e.advances), names.join(QStringLiteral(", "))});
        for (int c : {0, 1, 2})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The conversion escapes markup characters, so a line name containing "<" appears as
        // written.
        item->setToolTip(3, Qt::convertFromPlainText(item->text(3)));
    }
    for (QTreeWidget* list : {m_lines, m_numbers}) {
        // The last column holds the long text and is not fitted: in the four-column list only
        // columns 0 to 2 are.
        for (int c = 0; c < list->columnCount() - 1; ++c)
            list->resizeColumnToContents(c);
    }
    m_summary->setText(nearestSummary(nearest));
    m_copy->setEnabled(!nearest.lines.empty());
    // Moved last, because the rows, the summary and the Copy button above still read it.
    m_shown = std::move(nearest);
}

} // namespace tbx::desktop
