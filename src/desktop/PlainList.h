#pragma once

#include <QHeaderView>
#include <QTreeWidget>

namespace tbx::desktop {

// A list of plain rows under column headers, one row chosen at a time, for the
// windows that list lines and numbers.
inline QTreeWidget* makePlainList(const QStringList& headers, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(true);
    return list;
}

} // namespace tbx::desktop
