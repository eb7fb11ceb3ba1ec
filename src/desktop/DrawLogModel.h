#pragma once

#include "game/Game.h"

#include <QAbstractTableModel>
#include <vector>

namespace tbx::desktop {

// The draw log as a table, newest entry on top: When, Week, Number, Action, How.
class DrawLogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { When, Week, Number, Action, How, ColumnCount };

    explicit DrawLogModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Shows `log` (oldest first). Entries added since the last call are inserted on
    // top; a log that is not the shown one grown is shown anew.
    void follow(const std::vector<DrawLogEntry>& log);
    const std::vector<DrawLogEntry>& log() const { return m_log; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<DrawLogEntry> m_log; // oldest first
};

} // namespace tbx::desktop
