/*
 * Shows groups of lines with the same picks in a tree and reports the one the user chooses through
 * goToLine. refresh() asks for the groups, rebuilds the tree when something shown has changed and
 * prepares the text that Copy later hands out. Each line's item carries its index in the game,
 * which chosenLine() reads back; the Go to Line button and activation of an item both depend on
 * that answer. The first refresh() must come before the window has anything to list.
 */
#include "IdenticalWindow.h"

#include "game/Nearest.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tbx::desktop {

namespace {
// Holds a line's zero-based index in the game. The label beside it counts from one, so the index
// is read from this role and not from the text.
constexpr int kLineRole = Qt::UserRole;
} // namespace

IdenticalWindow::IdenticalWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Identical Picks - Tombolix"));
    setModal(false);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_groups = new QTreeWidget(this);
    m_groups->setHeaderLabels({QStringLiteral("Line"), QStringLiteral("Name")});
    m_groups->setUniformRowHeights(true);
    m_groups->setSelectionMode(QAbstractItemView::SingleSelection);
    m_groups->header()->setStretchLastSection(true);
    connect(m_groups, &QTreeWidget::itemActivated, this, [this] { goToChosen(); });
    // m_go is created further down. That works because the tree has no items until refresh(), so
    // the current item cannot change before the button exists.
    connect(m_groups, &QTreeWidget::currentItemChanged, this,
            [this] { m_go->setEnabled(chosenLine() >= 0); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role neither accepts nor rejects the dialog, so the window stays open after a
    // click.
    m_go = buttons->addButton(QStringLiteral("&Go to Line"), QDialogButtonBox::ActionRole);
    m_go->setEnabled(false);
    connect(m_go, &QPushButton::clicked, this, [this] { goToChosen(); });
    m_copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_text); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Enter in the list goes to the line and leaves the window open.
    for (QAbstractButton* b : buttons->buttons())
        static_cast<QPushButton*>(b)->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_groups, 1);
    layout->addWidget(buttons);
    resize(460, 420);
}

// The Line column as wide as its header and as every line's label at the depth of a
// group's lines (one indent for the groups' branches, one for the lines).
void IdenticalWindow::fitLineColumn() {
    // The item's size hint leaves out the tree's indentation, so it is added here. With an
    // indentation of 20, decorated roots and a label 50 wide, the column needs 2 * 20 + 50 = 90.
    // Group rows are not measured, as their text spans the whole row.
    const QAbstractItemModel* model = m_groups->model();
    const int indent = m_groups->indentation() * (m_groups->rootIsDecorated() ? 2 : 1);
    int width = m_groups->header()->sectionSizeHint(0);
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        for (int l = 0; l < model->rowCount(group); ++l)
            width = std::max(
                width, indent + m_groups->sizeHintForIndex(model->index(l, 0, group)).width());
    }
    m_groups->setColumnWidth(0, width);
}

// Top-level items are groups and have no parent, which is how they are told apart from lines.
int IdenticalWindow::chosenLine() const {
    const QTreeWidgetItem* item = m_groups->currentItem();
    if (!item || !item->parent())
        return -1;
    return item->data(0, kLineRole).toInt();
}

// Activating a group also ends up here; the -1 from chosenLine() then makes it do nothing.
void IdenticalWindow::goToChosen() {
    const int line = chosenLine();
    if (line >= 0)
        Q_EMIT goToLine(line);
}

void IdenticalWindow::refresh(const Game& game) {
    std::vector<IdenticalGroup> groups = identicalGroups(game);
    // Names are gathered in the order they are listed and compared apart from the groups, so
    // renaming a player is enough to cause a rebuild.
    std::vector<QString> names;
    for (const IdenticalGroup& g : groups) {
        for (int line : g.lines)
            names.push_back(game.lines[static_cast<size_t>(line)].name);
    }
    // m_empty is true until the first call, so that call goes on even without any groups and sets
    // the summary and the buttons.
    if (!m_empty && groups == m_shown && names == m_shownNames)
        return;
    m_empty = false;
    m_text = identicalText(game, groups);

    // Keep the chosen line chosen when it is still listed.
    const int chosen = chosenLine();
    // clear() deletes the items, so the choice has to be read before it and survives as a line
    // index.
    m_groups->clear();
    QTreeWidgetItem* current = nullptr;
    for (const IdenticalGroup& g : groups) {
        // The group's picks span the row; its lines are listed under it.
        auto* group = new QTreeWidgetItem(
            m_groups,
            {QStringLiteral("%1 lines: %2").arg(g.lines.size()).arg(numberList(g.picks))});
        group->setFirstColumnSpanned(true);
        group->setToolTip(0, group->text(0));
        for (int line : g.lines) {
            const QString& name = game.lines[static_cast<size_t>(line)].name;
            auto* item =
                new QTreeWidgetItem(group, {QStringLiteral("Line %1").arg(line + 1), name});
            item->setData(0, kLineRole, line);
            if (line == chosen)
                current = item;
        }
        group->setExpanded(true);
    }
    fitLineColumn();
    if (current)
        m_groups->setCurrentItem(current);
    // Set here as well as on currentItemChanged, so that the button matches the tree whatever
    // signals the rebuild gave.
    m_go->setEnabled(chosenLine() >= 0);
    m_copy->setEnabled(!groups.empty());
    m_summary->setText(groups.empty() ? QStringLiteral("No two lines hold the same picks.")
                       : groups.size() == 1
                           ? QStringLiteral("One group of lines holds the same picks. Choose a "
                                            "line and Go to Line to change it.")
                           : QStringLiteral("%1 groups of lines hold the same picks. Choose a "
                                            "line and Go to Line to change it.")
                                 .arg(groups.size()));
    // Moved last, because the summary above still needs the groups.
    m_shown = std::move(groups);
    m_shownNames = std::move(names);
}

} // namespace tbx::desktop
