/*
 * Builds the modeless log dialog and keeps it in step with the game. refresh() passes the game's
 * log to the model, then renews the summary and the Copy button only if the number of rows
 * changed.
 */
#include "DrawLogWindow.h"

#include "DrawLogModel.h"
#include "output/DrawLogCsv.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace tbx::desktop {

DrawLogWindow::DrawLogWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Draw Log - Tombolix"));
    setModal(false);
    m_summary = new QLabel(this);
    m_model = new DrawLogModel(this);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Fixed rows all take the default height set next, so none is measured by its contents.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    // Wide enough for the longest text of each column and for its header; How takes the
    // rest.
    const QFontMetrics metrics = m_view->fontMetrics();
    // Takes the larger of the sample text plus 16 pixels and the header's own hint: a text of 20
    // gives 36, but a header needing 60 makes the column 60.
    const auto fit = [&](int column, const char* longest) {
        m_view->setColumnWidth(
            column, std::max(metrics.horizontalAdvance(QString::fromLatin1(longest)) + 16,
                             m_view->horizontalHeader()->sectionSizeHint(column)));
    };
    fit(DrawLogModel::When, "8888-88-88  88:88:88");
    fit(DrawLogModel::Week, "888");
    fit(DrawLogModel::Number, "88");
    fit(DrawLogModel::Action, "Unmarked");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with the action role neither accepts nor rejects, so the dialog stays open after
    // copying.
    m_copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    m_copy->setToolTip(QStringLiteral("Copy the log as CSV, oldest first"));
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(text()); });
    // The Close button has the reject role, so its click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    resize(640, 520);
    // Must come after the model, the label and the button exist. The empty game has 0 rows, which
    // differs from the initial -1, so the summary is filled in and Copy disabled.
    refresh(Game());
}

void DrawLogWindow::refresh(const Game& game) {
    m_model->follow(game.drawLog);
    const int now = m_model->rowCount();
    // The model has already followed the log here. The summary depends on the count alone, so it
    // stays right even for a different log of equal length.
    if (now == m_counted)
        return;
    m_counted = now;
    m_summary->setText(now == 0   ? QStringLiteral("No number has been marked yet.")
                       : now == 1 ? QStringLiteral("1 entry, newest on top.")
                                  : QStringLiteral("%1 entries, newest on top.").arg(now));
    m_copy->setEnabled(now > 0);
}

// Takes the entries from the model, so the copy matches the table as last refreshed.
QString DrawLogWindow::text() const {
    return QString::fromUtf8(drawLogCsv(m_model->log()));
}

} // namespace tbx::desktop
