// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The find dialog frmFind: a modeless tool window over the frame, shared by all editor windows.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kaldrix::editor {

class EditorModel;

class FindDialog final : public QDialog {
    Q_OBJECT
  public:
    FindDialog(EditorModel& model, QWidget* frame);

    // Fills the text field for an opening from the editor window of slot.
    void Open(int slot);

    QLineEdit* TextField() const { return text_; }
    QCheckBox* MatchCase() const { return case_; }
    QRadioButton* Direction(int index) const { return index == 0 ? up_ : down_; }
    QPushButton* FindButton() const { return find_; }
    QPushButton* CancelButton() const { return cancel_; }

  private:
    EditorModel& model_;
    QLineEdit* text_ = nullptr;
    QCheckBox* case_ = nullptr;
    QRadioButton* up_ = nullptr;
    QRadioButton* down_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace kaldrix::editor
