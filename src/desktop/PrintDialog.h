/*
 * Declares the window that mirrors the model's print dialog. The owner sets `forward`, calls
 * sync() after model changes, and gets user events back as handlers to run. The pointers name
 * child widgets that Qt deletes with their parents, so nothing here frees them.
 */
#pragma once

#include "app/FrmTombolix.h"

#include <QDialog>
#include <functional>
#include <map>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tbx::desktop {

class PrintProgress;

// The print dialog FrmPrint: shown while the model's dialog is open, at its place
// over the disabled main window. Every user event goes to the model through
// `forward`, which also renders the windows again.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    PrintDialog(FrmTombolix& form, QWidget* parent);

    void sync();
    // Receives a handler that refers to the caller's local variables, so it must be run before the
    // call returns and not be stored. When it is empty, the handler runs directly.
    std::function<void(const std::function<void()>&)> forward;

    // The index is used unchecked and must be 0 to 3, in the order of the model's CmdPrint.
    QPushButton* button(int index) const { return m_buttons[static_cast<size_t>(index)]; }
    QPushButton* spreadButton(int index) const {
        return m_spreadButtons[static_cast<size_t>(index)];
    }
    QLineEdit* copiesBox() const { return m_copies; }
    QLineEdit* rangeBox(int index) const { return m_range[static_cast<size_t>(index)]; }
    QRadioButton* rangeOption(int index) const { return m_options[static_cast<size_t>(index)]; }
    QCheckBox* gridBox() const { return m_grid; }
    QCheckBox* commentsBox() const { return m_comments; }
    QLabel* statusLine() const { return m_status; }
    PrintProgress* progress() const { return m_progress; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void send(const std::function<void()>& handler);
    QLineEdit* textBox(PrintControl control) const;
    void syncBox(QLineEdit* widget, const TextBox& model, int& shownSelectAll);

    FrmTombolix& m_form;
    QLabel* m_status = nullptr;
    PrintProgress* m_progress = nullptr;
    QGroupBox* m_frame = nullptr;
    std::array<QRadioButton*, 2> m_options{};
    std::array<QLabel*, 2> m_rangeLabels{};
    std::array<QLineEdit*, 2> m_range{};
    QCheckBox* m_comments = nullptr;
    QCheckBox* m_grid = nullptr;
    QLabel* m_copiesLabel = nullptr;
    QLineEdit* m_copies = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    QWidget* m_spreadFrame = nullptr;
    std::array<QPushButton*, 2> m_spreadButtons{};
    // Keyed by QObject because that is what the event filter receives.
    std::map<const QObject*, PrintControl> m_controls;
    // Last selection counters carried out: 0 and 1 for the range boxes, 2 for the copies box.
    std::array<int, 3> m_shownSelectAll{};
    PrintControl m_shownFocus = PrintControl::None;
    bool m_syncing = false;
};

} // namespace tbx::desktop
