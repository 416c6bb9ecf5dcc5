// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/MessageService.h"

#include "platform/WidgetsRow.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

QString boxTitle()
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Quintor") : name;
}

// A Yes/No box closed through its window's close box answered neither: Qt
// would report the escape button, No.
class ConfirmationBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedByWindow = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closedByWindow = true;
        QMessageBox::closeEvent(event);
    }
};

// The texts use "\r\n" as line breaks; a lone "\r" breaks the line too.
QString displayText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

void QtMessageService::showMessage(QWidget* parent, const QString& text, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(boxTitle());
    box.setText(displayText(text));
    box.setIcon(icon == Icon::Error ? QMessageBox::Critical
                : icon == Icon::Information ? QMessageBox::Information
                                            : QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    const DialogOverBoard over(&box, parent);
    box.exec();
}

MessageService::Answer QtMessageService::confirm(QWidget* parent, const QString& text,
                                                 std::optional<QPoint> topLeft)
{
    ConfirmationBox box(parent);
    box.setWindowTitle(boxTitle());
    box.setText(displayText(text));
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    if (topLeft)
        box.move(*topLeft);  // a moved dialog is not centred over its parent
    const DialogOverBoard over(&box, parent);
    box.exec();
    if (box.closedByWindow)
        return Answer::Closed;
    if (box.clickedButton() == box.button(QMessageBox::Yes))
        return Answer::Yes;
    if (box.clickedButton() == box.button(QMessageBox::No))
        return Answer::No;
    return Answer::Closed;
}

int QtMessageService::showModal(QDialog* dialog)
{
    return dialog->exec();
}
