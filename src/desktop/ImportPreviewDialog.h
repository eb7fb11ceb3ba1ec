#pragma once

#include "app/document/PlayersFile.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tbx::desktop {

// The preview of Import Players...: what importing the file would do, every refused row
// with its line in the file and the reason, and the lines that would come in. Import is
// offered only when no row is refused.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    ImportPreviewDialog(const ImportPreview& preview, QWidget* parent);

    QLabel* summaryLabel() const { return m_summary; }
    QTreeWidget* refusedView() const { return m_refused; }
    QTreeWidget* incomingView() const { return m_incoming; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    QLabel* m_summary;
    QTreeWidget* m_refused;
    QTreeWidget* m_incoming;
    QPushButton* m_import;
    QPushButton* m_cancel;
};

} // namespace tbx::desktop
