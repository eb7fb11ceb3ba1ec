/*
 * Lays out a finished ImportPreview as a modal dialog: the file, a summary, the refused rows with
 * advice, the rows that could come in, and the buttons. Everything is built in the constructor and
 * stays unchanged afterwards. The dialog imports nothing itself; its answer is whether it was
 * accepted or rejected.
 */
#include "ImportPreviewDialog.h"

#include "PlainList.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tbx::desktop {

namespace {

// Texts from the file are shown as they are, never as markup.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ImportPreviewDialog::ImportPreviewDialog(const ImportPreview& preview, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(preview.title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* file = plainLabel(preview.file, this);
    // Lets the user select the file's name with the mouse and copy it.
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(file);
    m_summary = plainLabel(preview.summary, this);
    layout->addWidget(m_summary);

    // Both lists are made even when they stay empty, so their accessors return a widget in either
    // case. An empty list is hidden, since it joins no layout and would otherwise lie over the
    // other contents.
    m_refused =
        makePlainList({QStringLiteral("Line"), QStringLiteral("Why it cannot be imported")}, this);
    for (const CsvRefusal& r : preview.refused) {
        auto* item = new QTreeWidgetItem(m_refused, {QString::number(r.line), r.reason});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // Tool tips take text that looks like HTML as markup, so the reason is escaped to appear
        // as written.
        item->setToolTip(1, Qt::convertFromPlainText(r.reason));
    }
    if (!preview.refused.empty()) {
        auto* title = plainLabel(QStringLiteral("Rows that cannot be imported:"), this);
        title->setBuddy(m_refused);
        layout->addWidget(title);
        layout->addWidget(m_refused, 1);
        auto* advice = plainLabel(preview.advice, this);
        QFont bold = advice->font();
        bold.setBold(true);
        advice->setFont(bold);
        layout->addWidget(advice);
    } else {
        m_refused->hide();
    }

    m_incoming = makePlainList({QStringLiteral("Line in file"), QStringLiteral("Game line"),
                                QStringLiteral("Name"), QStringLiteral("Picks")},
                               this);
    for (const IncomingLine& l : preview.incoming) {
        auto* item =
            new QTreeWidgetItem(m_incoming, {QString::number(l.fileLine),
                                             QString::number(l.gameLine), l.name, l.picks});
        for (int c : {0, 1})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!preview.incoming.empty()) {
        // Good rows are listed even when the import is blocked, so the heading must not promise
        // that they will be imported.
        layout->addWidget(plainLabel(preview.canImport ? QStringLiteral("Lines to import:")
                                                       : QStringLiteral("Rows that could come in:"),
                                     this));
        // Stretch 2 against 1 for the refused rows: when both lists show, this one gets about
        // twice the spare height.
        layout->addWidget(m_incoming, 2);
    } else {
        m_incoming->hide();
    }
    for (QTreeWidget* list : {m_refused, m_incoming}) {
        // Runs once the rows are in, as the widths come from them. The last column is left out: of
        // four columns, 0 to 2 are fitted.
        for (int c = 0; c + 1 < list->columnCount(); ++c)
            list->resizeColumnToContents(c);
    }

    auto* buttons = new QDialogButtonBox(this);
    m_import = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    // When the import is blocked, Import is disabled and Cancel becomes the default, so Enter
    // leaves without importing.
    m_import->setEnabled(preview.canImport);
    (preview.canImport ? m_import : m_cancel)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(620, 480);
}

} // namespace tbx::desktop
