// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/about_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frame/toolbar_icons.h"
#include "platform/display_text.h"

namespace kaldrix::frame {

AboutDialog::AboutDialog(Program& program, long long& solvesShown, QWidget* parent)
    : QDialog(parent), model_(program, solvesShown) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("KALDRIX - About"));
    setModal(true);
    model_.Open();

    auto* label = new QLabel(model_.Heading(), this);
    label->setObjectName(QStringLiteral("Label1"));
    QFont headingFont = label->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    label->setFont(headingFont);
    label->setWordWrap(true);

    auto* licence = new QLabel(model_.LicenceText(), this);
    licence->setObjectName(QStringLiteral("Licence"));
    licence->setWordWrap(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture2"));
    picture->setPixmap(DrawProgramLogo(96));
    picture->setFixedSize(96, 96);

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setTabStopDistance(text->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The box shows CR LF as one line break; Command1 copies the text itself.
    text->setPlainText(platform::DisplayText(model_.Text()));
    text->setMinimumSize(560, 130);

    auto* countLabel = new QLabel(QStringLiteral("State solutions since last shown:"), this);
    auto* count = new QLineEdit(model_.SolveCountText(), this);
    count->setObjectName(QStringLiteral("psolvecount"));
    count->setReadOnly(true);
    count->setMaximumWidth(120);

    auto* copy = new QPushButton(
        QStringLiteral("If reporting a problem, please &click this and paste it to your report."),
        this);
    copy->setObjectName(QStringLiteral("Command1"));
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] { model_.CopyToClipboard(); });

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command2"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(label, 0, 1, 1, 2);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(count);
    countRow->addStretch();
    layout->addLayout(countRow, 1, 1, 1, 2);
    layout->addWidget(text, 2, 0, 1, 3);
    layout->addWidget(licence, 3, 0, 1, 3);
    layout->addWidget(copy, 4, 0, 1, 2);
    layout->addWidget(ok, 4, 2);
    ok->setFocus();
}

}  // namespace kaldrix::frame
