// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "info/About.h"

#include "info/AboutExe.h"
#include "platform/GameStyle.h"
#include "platform/Widgets.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// The scheme is left out of a shown web address: the longer one would not
// fit the panel.
QString shownAddress(const char* address)
{
    QString shown = QLatin1String(address);
    return shown.remove(QLatin1String("https://"));
}

} // namespace

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    followPalette();
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab only: a click on a link leaves the focus where it was,
    // so Enter still closes the box afterwards.
    setFocusPolicy(Qt::TabFocus);
}

void TLinkLabel::followPalette()
{
    // The desktop's link colour where it is readable on the window; some
    // dark palettes keep the light one's dark blue, and then the underline
    // alone marks the link.
    const QPalette& p = palette();
    const QPalette::ColorRole role =
        contrastRatio(p.color(QPalette::Link), p.color(QPalette::Window)) >= kReadableContrast ? QPalette::Link
                                                                                             : QPalette::WindowText;
    // A new role is a palette change of its own.
    if (foregroundRole() != role)
        setForegroundRole(role);
}

void TLinkLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        followPalette();
    QLabel::changeEvent(event);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Like a button: the press and the release both on the link.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void TLinkLabel::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Accepted here, Enter never reaches the dialog's default button.
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

TAboutBox::TAboutBox(ShellService& shell, MessageService& messages, QWidget* parent)
    : QDialog(parent)
    , m_shell(shell)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("Info"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    useCompactFont(this);

    Panel1 = place(this, new QFrame, "Panel1", 8, 8, 312, 155);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);

    ProgramIcon = place(Panel1, new QLabel, "ProgramIcon", 21, 22, 33, 33);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setAccessibleName(tr("Quintor-Symbol"));
    ProgramIcon->setPixmap(QIcon(QStringLiteral(":/quintor.svg")).pixmap(QSize(33, 33), devicePixelRatio()));

    LabelEng = place(Panel1, new QLabel(QStringLiteral("Quintor Version 1.1")), "LabelEng", 72, 8);
    Copyright = place(Panel1, new QLabel(tr("© 2003–2026 Quintor-Team")), "Copyright",
                      72, 22, 167, 13);
    LabelWWW = place(Panel1, new TLinkLabel(shownAddress(kHomePageAddress)), "LabelWWW", 72, 36);
    LabelMail = place(Panel1, new TLinkLabel(QLatin1String(kMailAddress)), "LabelMail", 72, 50);
    Label1 = place(Panel1,
                   new QLabel(tr("Teile des Programms basieren auf  Quintor 1.1 von den Quintor-Pionieren")),
                   "Label1", 72, 81, 223, 28);
    Label1->setWordWrap(true);
    LabelWWW2 = place(Panel1, new TLinkLabel(shownAddress(kPerfectGamePageAddress)), "LabelWWW2", 72, 112);

    OKButton = place(this, new QPushButton(tr("OK")), "OKButton", 123, 169, 77, 27);
    OKButton->setIcon(QIcon(QStringLiteral(":/icons/ok.svg")));
    OKButton->setDefault(true);

    setTabOrder(OKButton, LabelWWW);
    setTabOrder(LabelWWW, LabelMail);
    setTabOrder(LabelMail, LabelWWW2);

    setFixedSize(323, 204);

    connect(LabelWWW, &TLinkLabel::clicked, this, [this] { LabelWWWClick(LabelWWW); });
    connect(LabelMail, &TLinkLabel::clicked, this, [this] { LabelMailClick(LabelMail); });
    connect(LabelWWW2, &TLinkLabel::clicked, this, [this] { LabelWWW2Click(LabelWWW2); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::LabelWWWClick(QObject*)
{
    OpenWebAddress(m_shell, m_messages, this, QLatin1String(kHomePageAddress));
}

void TAboutBox::LabelMailClick(QObject*)
{
    OpenMail(m_shell, m_messages, this);
}

void TAboutBox::LabelWWW2Click(QObject*)
{
    OpenWebAddress(m_shell, m_messages, this, QLatin1String(kPerfectGamePageAddress));
}

void TAboutBox::reject()
{
    // The box asks nothing, so there is nothing to decline.
    accept();
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
    OKButton->setFocus();
}
