// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board window's design: every control at its place, with its texts,
// hints and pictures, and its events bound to the handlers.
#include "board/MainForm1.h"

#include "board/TImage.h"
#include "board/TShape.h"
#include "core/OptionLists.h"
#include "game/RuleTexts.h"
#include "platform/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <algorithm>

namespace {

// Places are given as on the designed window, whose client area starts with
// a 30 pixel strip for the tool bar; Qt keeps the tool bar outside the
// central widget.
constexpr int kToolStrip = 30;
// The designed client area is 520 high with room for a status line below the
// sheet; the board ends just below the sheet's frame (434).
constexpr QSize kBoardSize(472, 440 - kToolStrip);

template <typename W>
W* placeAt(QWidget* board, W* widget, const char* name, int x, int y, int w, int h)
{
    return place(board, widget, name, x, y - kToolStrip, w, h);
}

// A hint is "short|long"; the board shows no tool tips, the long part goes to
// the status line.
void setHint(QWidget* widget, const QString& hint)
{
    widget->setStatusTip(hint.section(QLatin1Char('|'), 1));
}

QLineEdit* scoreField(QWidget* board, const char* name, int x, int y, int w, bool buttonFace)
{
    auto* edit = placeAt(board, new QLineEdit, name, x, y, w, 21);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFocusPolicy(Qt::ClickFocus);  // Tab moves between the commands, not the fields
    if (buttonFace) {
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        edit->setPalette(p);
    }
    return edit;
}

void sumLabel(QWidget* board, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, board);
    label->setGeometry(x, y - kToolStrip + 3, 82, 16);
}

} // namespace

void TForm1::buildControls()
{
    useCompactFont(this);

    auto* board = new QWidget;
    board->setFixedSize(kBoardSize);
    setCentralWidget(board);

    buildNameAndShapes(board);
    buildSheet(board);
    buildSums(board);
    buildDiceArea(board);
    fitToFont();
    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFixedHeight(19);
    buildCommands();

    connectControls();
    // A single border without maximise box; the window keeps its designed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Quintor"));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(37, 115);
}

void TForm1::buildNameAndShapes(QWidget* board)
{
    // Drawn first, so that the dice lie on top.
    Shape2 = placeAt(board, new TShape(TShape::Kind::Rectangle, palette().color(QPalette::Button), 1), "Shape2", 6, 35, 310, 399);
    Shape1 = placeAt(board, new TShape(TShape::Kind::Line, Qt::transparent, 2), "Shape1", 14, 323, 292, 2);
    Shape4 = placeAt(board, new TShape(TShape::Kind::Ellipse, QColor(128, 0, 0), 2), "Shape4", 341, 36, 119, 112);
    Shape3 = placeAt(board, new TShape(TShape::Kind::RoundRect, QColor(0, 128, 0), 2), "Shape3", 345, 220, 107, 96);

    Label1 = placeAt(board, new QLabel(tr("Nam&e")), "Label1", 20, 53, 36, 16);
    EditName = placeAt(board, new QLineEdit(tr("Spieler 1")), "EditName", 57, 52, 251, 21);
    Label1->setBuddy(EditName);
    ComboBoxComputername = placeAt(board, new QComboBox, "ComboBoxComputername", 57, 73, 251, 21);
    ComboBoxComputername->addItems({tr("Pi mal Daumen"), tr("Erwartungswertmaximierer")});
    ComboBoxComputername->setCurrentIndex(1);
    ComboBoxComputername->hide();
}

void TForm1::buildSheet(QWidget* board)
{
    struct Upper {
        const char* button;
        const char* field;
        int x, y, fieldY;
    };
    static const Upper upper[6] = {
        {"BitBtn1", "Edit1", 14, 86, 88},  {"BitBtn2", "Edit2", 14, 119, 121}, {"BitBtn3", "Edit3", 14, 151, 154},
        {"BitBtn4", "Edit4", 15, 184, 186}, {"BitBtn5", "Edit5", 14, 216, 219}, {"BitBtn6", "Edit6", 14, 250, 252},
    };
    for (int i = 0; i < 6; ++i) {
        auto* button = placeAt(board, new QPushButton, upper[i].button, upper[i].x, upper[i].y, 90, 28);
        button->setIcon(QIcon(QStringLiteral(":/glyphs/%1.svg").arg(i + 1)));
        button->setIconSize(QSize(20, 20));
        setHint(button, tr("%1|Alle Würfel mit %1 zählen").arg(RuleTexts::upperName(kAllCategories[std::size_t(i)])));
        m_categoryButtons[i] = button;
        m_categoryFields[i] = scoreField(board, upper[i].field, 114, upper[i].fieldY, 36, true);
    }
    BitBtn1 = m_categoryButtons[0];
    BitBtn2 = m_categoryButtons[1];
    BitBtn3 = m_categoryButtons[2];
    BitBtn4 = m_categoryButtons[3];
    BitBtn5 = m_categoryButtons[4];
    BitBtn6 = m_categoryButtons[5];
    Edit1 = m_categoryFields[0];
    Edit2 = m_categoryFields[1];
    Edit3 = m_categoryFields[2];
    Edit4 = m_categoryFields[3];
    Edit5 = m_categoryFields[4];
    Edit6 = m_categoryFields[5];

    struct Lower {
        const char* button;
        const char* field;
        int x, y, fieldY;
        const char* caption;
        const char* hint;
    };
    static const Lower lower[7] = {
        {"Button3erPasch", "Edit3erPasch", 163, 85, 89, QT_TRANSLATE_NOOP("TForm1", "&Dreierpasch"),
         QT_TRANSLATE_NOOP("TForm1",
                           "Alle Augen zählen|Alle Würfel bis auf zwei haben gleiche Augenzahl, alle Augen zählen")},
        {"Button4erPasch", "Edit4erPasch", 163, 118, 122, QT_TRANSLATE_NOOP("TForm1", "&Viererpasch"),
         QT_TRANSLATE_NOOP("TForm1",
                           "Alle Augen zählen|Alle Würfel bis auf einen haben gleiche Augenzahl, alle Augen zählen")},
        {"ButtonFullHouse", "EditFullHouse", 163, 151, 155, QT_TRANSLATE_NOOP("TForm1", "&Full House"),
         QT_TRANSLATE_NOOP("TForm1", "25 Punkte|Full House, 25 Punkte")},
        {"ButtonKleineStr", "EditKleineStr", 163, 183, 188, QT_TRANSLATE_NOOP("TForm1", "&Kleine Straße"),
         QT_TRANSLATE_NOOP("TForm1",
                           "30 Punkte|Alle Würfel bis auf einen zeigen aufeinanderfolgende Augenzahlen, 30 Punkte")},
        {"ButtonGrosseStr", "EditGrosseStr", 163, 216, 221, QT_TRANSLATE_NOOP("TForm1", "&Große Straße"),
         QT_TRANSLATE_NOOP("TForm1", "40 Punkte|Alle Würfel zeigen aufeinanderfolgende Augenzahlen, 40 Punkte")},
        {"ButtonQuintor", "EditQuintor", 164, 249, 254, QT_TRANSLATE_NOOP("TForm1", "&Quintor"),
         QT_TRANSLATE_NOOP("TForm1", "50 Punkte|Alle Würfel haben gleiche Augenzahl, 50 Punkte")},
        {"ButtonChance", "EditChance", 162, 285, 287, QT_TRANSLATE_NOOP("TForm1", "&Chance"),
         QT_TRANSLATE_NOOP("TForm1", "Alle Augen zählen|Alle Augen zählen")},
    };
    for (int i = 0; i < 7; ++i) {
        auto* button = placeAt(board, new QPushButton(tr(lower[i].caption)), lower[i].button,
                             lower[i].x, lower[i].y, 90, 28);
        setHint(button, tr(lower[i].hint));
        m_categoryButtons[6 + i] = button;
        m_categoryFields[6 + i] = scoreField(board, lower[i].field, 262, lower[i].fieldY, 36, true);
    }
    Button3erPasch = m_categoryButtons[6];
    Button4erPasch = m_categoryButtons[7];
    ButtonFullHouse = m_categoryButtons[8];
    ButtonKleineStr = m_categoryButtons[9];
    ButtonGrosseStr = m_categoryButtons[10];
    ButtonQuintor = m_categoryButtons[11];
    ButtonChance = m_categoryButtons[12];
    Edit3erPasch = m_categoryFields[6];
    Edit4erPasch = m_categoryFields[7];
    EditFullHouse = m_categoryFields[8];
    EditKleineStr = m_categoryFields[9];
    EditGrosseStr = m_categoryFields[10];
    EditQuintor = m_categoryFields[11];
    EditChance = m_categoryFields[12];
}

void TForm1::buildSums(QWidget* board)
{
    EditSum1 = scoreField(board, "EditSum1", 96, 334, 53, false);
    EditBonus = scoreField(board, "EditBonus", 96, 367, 53, false);
    EditSumLinks = scoreField(board, "EditSumLinks", 96, 399, 53, false);
    EditSum2 = scoreField(board, "EditSum2", 245, 334, 53, false);
    EditSumLinks2 = scoreField(board, "EditSumLinks2", 245, 367, 53, false);
    EditSumGesamt = scoreField(board, "EditSumGesamt", 245, 399, 53, false);
    sumLabel(board, tr("Summe"), 14, 334);
    sumLabel(board, tr("Bonus"), 14, 367);
    sumLabel(board, tr("Summe links"), 14, 399);
    sumLabel(board, tr("Summe"), 156, 334);
    sumLabel(board, tr("Summe links"), 156, 367);
    sumLabel(board, tr("Gesamtsumme"), 156, 399);
}

void TForm1::buildDiceArea(QWidget* board)
{
    ButtonWuerfeln = placeAt(board, new QPushButton(tr("&Würfeln")), "ButtonWuerfeln", 363, 184, 75, 25);
    ButtonBerechne = placeAt(board, new QPushButton(tr("V&orschlag")), "ButtonBerechne", 359, 330, 75, 25);
    ProgressBar1 = placeAt(board, new QProgressBar, "ProgressBar1", 345, 155, 107, 16);
    ProgressBar1->setRange(0, 3);
    ProgressBar1->setTextVisible(false);
    // As high as its line, so that it ends above the proposal button.
    LabelEintrag = placeAt(board, new QLabel(tr("Eintrag")), "LabelEintrag", 344, 317, 128,
                           std::min(16, fontMetrics().height()));

    static const int faceTops[6] = {50, 84, 116, 149, 182, 215};
    static const QPoint cupPlaces[6] = {{376, 55}, {414, 59}, {351, 84}, {415, 100}, {384, 107}, {384, 81}};
    static const QPoint tablePlaces[6] = {{374, 229}, {412, 228}, {360, 266}, {421, 259}, {390, 284}, {390, 257}};
    for (int i = 0; i < 6; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        Image[i] = placeAt(board, new TImage, ("Image" + n).constData(), 320, faceTops[i], 25, 25);
        Image[i]->setPicture(QIcon(QStringLiteral(":/dice/%1.svg").arg(i + 1)));
        Image[i]->hide();
        ImageBecher[i] = placeAt(board, new TImage, ("ImageBecher" + n).constData(), cupPlaces[i].x(), cupPlaces[i].y(), 25, 25);
        ImageGewuerfelt[i] = placeAt(board, new TImage, ("ImageGewuerfelt" + n).constData(), tablePlaces[i].x(),
                                   tablePlaces[i].y(), 25, 25);
        ImageGewuerfelt[i]->hide();
        const int slot = i + 1;
        connect(ImageBecher[i], &TImage::clicked, this, [this, slot] { ImageBecherClick(slot); });
        connect(ImageGewuerfelt[i], &TImage::clicked, this, [this, slot] { ImageGewuerfeltClick(slot); });
    }
}

void TForm1::connectControls()
{
    connect(EditName, &QLineEdit::textChanged, this, [this] { EditNameChange(EditName); });
    connect(ComboBoxComputername, &QComboBox::currentIndexChanged, this,
            [this] { EditNameChange(ComboBoxComputername); });
    connect(ButtonWuerfeln, &QPushButton::clicked, this, [this] { ButtonWuerfelnClick(ButtonWuerfeln); });
    connect(ButtonBerechne, &QPushButton::clicked, this, [this] { ButtonBerechneClick(ButtonBerechne); });
    for (Category c : kAllCategories) {
        QPushButton* button = categoryButton(c);
        connect(button, &QPushButton::clicked, this, [this, c, button] { categoryClick(c, button); });
    }

    // Enter follows the focus, and so does the default button's look.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            showEnterTarget();
    });
    showEnterTarget();
}

QStringList TForm1::textsToFit(const QWidget* control) const
{
    if (control == LabelEintrag) {
        QStringList entries;
        for (Category c : kAllCategories)
            entries << tr("Eintrag bei %1").arg(RuleTexts::label(c));
        return entries;
    }
    if (control == ButtonWuerfeln)
        return {tr("&Würfeln"), tr("&Start"), tr("&Neu")};
    for (int i = 6; i < kCategoryCount; ++i)
        if (control == m_categoryButtons[std::size_t(i)]) {
            QStringList captions;
            for (int dice = 1; dice <= 6; ++dice)
                captions << RuleTexts::lowerCaption(dice, i - 6);
            return captions;
        }
    // The most points a field or a sum can show.
    if (std::find(m_categoryFields.begin(), m_categoryFields.end(), control) != m_categoryFields.end())
        return {QStringLiteral("88")};
    for (const QLineEdit* sum : {EditSum1, EditBonus, EditSumLinks, EditSum2, EditSumLinks2, EditSumGesamt})
        if (control == sum)
            return {QStringLiteral("8888")};
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return {label->text()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return {button->text()};
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    return {};
}

void TForm1::fitToFont()
{
    QWidget* board = centralWidget();
    const auto controls = board->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The designed place of each control, kept from the first fit, so that
    // a later fit (the second board adds controls of its own) starts anew.
    const char* const Designed = "designedGeometry";
    for (QWidget* control : controls)
        if (!control->property(Designed).isValid())
            control->setProperty(Designed, control->geometry());
    const auto designed = [Designed](const QWidget* control) { return control->property(Designed).toRect(); };

    const auto room = [this](const QWidget* control) {
        // A category the dice would score shows its caption in bold, which
        // may then fill the button to its edges: the room Fusion keeps beside
        // a caption is not asked for there.
        QFont bold = control->font();
        bold.setBold(true);
        const bool isCategory =
            std::find(m_categoryButtons.begin(), m_categoryButtons.end(), control) != m_categoryButtons.end();
        int widest = 0;
        for (const QString& text : textsToFit(control)) {
            widest = std::max(widest, textRoom(control, text));
            if (isCategory)
                widest = std::max(widest, textRoom(control, text, &bold) - kCaptionRoom);
        }
        return widest;
    };
    // The buttons in the dice column grow about their middle; every other
    // control grows to the right and moves what stands right of it.
    const std::array<QPushButton*, 2> centred{ButtonWuerfeln, ButtonBerechne};
    // The entry line may take the free strip left of it, under the table.
    const int freeLeftOfEntry = designed(LabelEintrag).left() - (designed(Shape2).right() + 4);
    ColumnStretch stretch;
    for (const QWidget* control : controls) {
        if (std::find(centred.begin(), centred.end(), control) != centred.end())
            continue;
        const QRect place = designed(control);
        const int free = control == LabelEintrag ? freeLeftOfEntry : 0;
        stretch.need(place.left() + place.width() - 1, room(control) - place.width() - free);
    }
    for (QWidget* control : controls) {
        const QRect place = designed(control);
        if (qobject_cast<TImage*>(control)) {
            control->move(stretch.x(place.left()), place.top());
            continue;
        }
        QRect fitted = stretch.rect(place);
        if (control == LabelEintrag)
            fitted.setLeft(fitted.left() - std::clamp(room(control) - fitted.width(), 0, freeLeftOfEntry));
        if (std::find(centred.begin(), centred.end(), control) != centred.end()) {
            const int extra = std::max(0, room(control) - fitted.width());
            fitted.adjust(-extra / 2, 0, extra - extra / 2, 0);
        }
        control->setGeometry(fitted);
    }
    board->setFixedSize(stretch.x(kBoardSize.width()), kBoardSize.height());
}
