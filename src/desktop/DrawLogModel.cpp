/*
 * Keeps a copy of the log, oldest first, and presents it upside down, so entries appended to the
 * vector appear as rows inserted at the top. Only follow() changes the copy, telling the views
 * through an insertion or a reset.
 */
#include "DrawLogModel.h"

#include "output/DrawLogCsv.h"

namespace tbx::desktop {

void DrawLogModel::follow(const std::vector<DrawLogEntry>& log) {
    const size_t shown = m_log.size();
    // The size test comes first so that log[shown - 1] exists. With 3 shown and 5 given, entry 2
    // must equal the last shown one; an empty copy accepts any log as grown.
    const bool grown = log.size() >= shown && (shown == 0 || log[shown - 1] == m_log.back());
    if (!grown) {
        beginResetModel();
        m_log = log;
        endResetModel();
        return;
    }
    if (log.size() == shown)
        return;
    // Going from 3 to 5 entries announces rows 0 to 1, although the vector grows at its end.
    beginInsertRows(QModelIndex(), 0, static_cast<int>(log.size() - shown) - 1);
    m_log.insert(m_log.end(), log.begin() + static_cast<std::ptrdiff_t>(shown), log.end());
    endInsertRows();
}

int DrawLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_log.size());
}

int DrawLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DrawLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // With 5 entries, row 0 reads index 4 and row 4 reads index 0.
    const DrawLogEntry& e = m_log[m_log.size() - 1 - static_cast<size_t>(index.row())];
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Week || index.column() == Number;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case When:
        return e.when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd  HH:mm:ss"));
    case Week:
        return drawWeekText(e.week);
    case Number:
        return QString::number(e.number);
    case Action:
        return drawActionText(e.marked);
    case How:
        return drawHowText(e.how);
    default:
        return {};
    }
}

QVariant DrawLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Counts down, so an entry keeps its number when newer ones arrive above it: of 5 rows the top
    // is 5, the bottom 1.
    if (orientation == Qt::Vertical)
        return QString::number(static_cast<int>(m_log.size()) - section);
    switch (section) {
    case When:
        return QStringLiteral("When");
    case Week:
        return QStringLiteral("Week");
    case Number:
        return QStringLiteral("Number");
    case Action:
        return QStringLiteral("Action");
    case How:
        return QStringLiteral("How");
    default:
        return {};
    }
}

} // namespace tbx::desktop
