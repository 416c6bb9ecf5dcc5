// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "highscore/DlgEnterName.h"

#include "platform/MessageService.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace {

constexpr QSize kDesignedSize(278, 105);

} // namespace

TEnterNameForm::TEnterNameForm(MessageService& messages, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
{
    buildControls();
}

void TEnterNameForm::buildControls()
{
    setObjectName(QStringLiteral("EnterNameForm"));
    setWindowTitle(tr("Name eingeben"));
    // No close box and no system menu: the dialog ends with its button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    useCompactFont(this);

    Label1 = place(this, new QLabel(tr("Du hast %d Punkte. Damit kommst Du auf Platz %1 der Bestenliste.")),
                   "Label1", 14, 7, 249, 28);
    Label1->setWordWrap(true);
    LabelSav = place(this, new QLabel(QStringLiteral("save")), "LabelSav", 147, 49, 23, 13);
    LabelSav->hide();
    Label3 = place(this, new QLabel(tr("&Name")), "Label3", 15, 41, 120, 13);
    EditName = place(this, new QLineEdit, "EditName", 15, 59, 160, 21);
    Label4 = place(this, new QLabel(tr("&Bemerkung")), "Label4", 15, 83, 120, 13);
    Label4->hide();
    EditBem = place(this, new QLineEdit, "EditBem", 15, 100, 246, 21);
    EditBem->hide();
    Button1 = place(this, new QPushButton(tr("Ok")), "Button1", 188, 57, 75, 25);
    Button1->setDefault(true);
    // A label shows its "&" as an underlined letter only with a buddy.
    Label3->setBuddy(EditName);
    Label4->setBuddy(EditBem);
    setTabOrder(EditName, EditBem);
    setTabOrder(EditBem, Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    resize(kDesignedSize);
    move(304, 207);
}

void TEnterNameForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // EditBem stretches with the width, Button1 keeps its distance to the bottom.
    EditBem->setGeometry(15, 100, 246 + width() - kDesignedSize.width(), 21);
    Button1->move(188, 57 + height() - kDesignedSize.height());
}

void TEnterNameForm::AskName(int points, int place)
{
    if (Label1->text().contains(QLatin1Char('%')))
        LabelSav->setText(Label1->text());
    QString message = LabelSav->text();
    message.replace(QLatin1String("%d"), QString::number(std::llabs(points)));
    message.replace(QLatin1String("%1"), QString::number(place));
    Label1->setText(message);
    // Said with the field that has the focus as the dialog opens: a screen
    // reader reads no label of its own accord.
    EditName->setAccessibleDescription(message);
    m_messages.showModal(this);
}

void TEnterNameForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Typing replaces the proposed name.
    EditName->setFocus();
    EditName->selectAll();
}

void TEnterNameForm::Button1Click(QObject*)
{
    close();
}
