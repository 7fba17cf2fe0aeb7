// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/editor_model.h"

namespace kaldrix::editor {

FindDialog::FindDialog(EditorModel& model, QWidget* frame)
    : QDialog(frame, Qt::Tool), model_(model) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    auto* label = new QLabel(QStringLiteral("Fi&nd What:"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    label->setBuddy(text_);
    case_ = new QCheckBox(QStringLiteral("Match &Case"), this);
    case_->setObjectName(QStringLiteral("chkCase"));
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    up_ = new QRadioButton(QStringLiteral("&Up"), direction);
    up_->setObjectName(QStringLiteral("optDirection0"));
    down_ = new QRadioButton(QStringLiteral("&Down"), direction);
    down_->setObjectName(QStringLiteral("optDirection1"));
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    find_ = new QPushButton(QStringLiteral("&Find"), this);
    find_->setObjectName(QStringLiteral("cmdFind"));
    find_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("C&ancel"), this);
    cancel_->setObjectName(QStringLiteral("cmdcancel"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(text_, 0, 1, 1, 2);
    layout->addWidget(find_, 0, 3);
    layout->addWidget(case_, 1, 0, 1, 2, Qt::AlignBottom);
    layout->addWidget(direction, 1, 2);
    layout->addWidget(cancel_, 1, 3, Qt::AlignTop);
    layout->setColumnStretch(1, 1);

    // Loading: Find waits for a text, the search runs downwards.
    model_.FindDialogLoaded();
    find_->setEnabled(false);
    down_->setChecked(true);
    // The box shows the case rule the next search will use.
    case_->setChecked(model_.Search().SearchMatchCase);

    connect(text_, &QLineEdit::textChanged, this,
            [this](const QString& text) { find_->setEnabled(model_.FindTextEdited(text)); });
    connect(case_, &QCheckBox::clicked, this,
            [this](bool checked) { model_.Search().SearchMatchCase = checked; });
    connect(up_, &QRadioButton::clicked, this, [this] { model_.Search().SearchDirection = 0; });
    connect(down_, &QRadioButton::clicked, this, [this] { model_.Search().SearchDirection = 1; });
    connect(find_, &QPushButton::clicked, this, [this] { model_.FindClicked(text_->text()); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        model_.FindCancelled(text_->text(), case_->isChecked());
        close();
    });
}

void FindDialog::Open(int slot) {
    const QString text = model_.FindDialogOpened(slot);
    text_->setText(text);
    find_->setEnabled(model_.FindTextEdited(text));
    text_->selectAll();
}

}  // namespace kaldrix::editor
