// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorPanel.h"

#include "advisor/AdvisorEngine.h"
#include "advisor/AdvisorTexts.h"
#include "advisor/GameAnalysis.h"
#include "core/GameRules.h"
#include "core/ScoreSheet.h"
#include "game/Table.h"
#include "platform/Announcer.h"
#include "platform/Widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kPanelWidth = 290;  // at the least
const QString kMarker = QStringLiteral("▶ ");

GameSummary summaryOf(const DecisionBook& book, int total, int diceCount)
{
    GameSummary summary;
    summary.total = total;
    summary.diceCount = diceCount;
    summary.rated = int(book.decisions().size());
    summary.cost = book.totalCost();
    summary.perTurn = book.costPerTurn();
    for (const AdvisorDecision& d : book.decisions())
        if (d.turn >= 1 && d.turn <= QUINTOR_CATEGORIES)
            ++summary.ratedPerTurn[std::size_t(d.turn - 1)];
    summary.costliest = book.costliest(3);
    return summary;
}

// Far beyond any sheet under the rules the library takes.
constexpr int kMaxTotal = 1000000;

QJsonObject rulesToJson(const QuintorRules& rules)
{
    return {{QStringLiteral("diceCount"), rules.dice_count},
            {QStringLiteral("rollsPerTurn"), rules.rolls_per_turn},
            {QStringLiteral("bonusThreshold"), rules.bonus_threshold},
            {QStringLiteral("bonusPoints"), rules.bonus_points},
            {QStringLiteral("fiveEqualIsFullHouse"), rules.five_equal_is_full_house != 0}};
}

// Within what the library takes.
std::optional<QuintorRules> rulesFromJson(const QJsonValue& value)
{
    const QJsonObject json = value.toObject();
    const std::optional<int> dice = jsonIntIn(json.value(QStringLiteral("diceCount")), 1, 6);
    const std::optional<int> rolls = jsonIntIn(json.value(QStringLiteral("rollsPerTurn")), 1, DecisionBook::kMaxRolls);
    const std::optional<int> threshold = jsonIntIn(json.value(QStringLiteral("bonusThreshold")), 1, 126);
    const std::optional<int> bonus = jsonIntIn(json.value(QStringLiteral("bonusPoints")), 0, 10000);
    const QJsonValue fullHouse = json.value(QStringLiteral("fiveEqualIsFullHouse"));
    if (!value.isObject() || !dice || !rolls || !threshold || !bonus || !fullHouse.isBool())
        return std::nullopt;
    return QuintorRules{*dice, *rolls, *threshold, *bonus, fullHouse.toBool() ? 1 : 0};
}

} // namespace

// The advisor's lines as one list a screen reader walks through: the
// heading, the choices and what the last decision cost. Tab or the panel's
// key brings the focus here, onto the best choice, and the arrow keys move
// it from line to line. To the eye the lines stay the labels they were; only
// while the list has the focus does a frame show the current line.
class ChoiceList : public QWidget {
public:
    ChoiceList(int spacing, QWidget* parent);

    // A line of the list in the order added; choice lines are also lines().
    // The space between the choices and the rows after them comes before
    // the first row added after addGap().
    QLabel* addRow();
    QLabel* addLine();
    void addGap(int size);
    // A row not shown takes no room and is no item of the list. It stays a
    // visible widget of no height: hiding and showing the lines at every
    // throw would be two events each to a screen reader, which drops news
    // when a step sends too many.
    void setRowShown(QLabel* row, bool shown);
    [[nodiscard]] static bool rowShown(const QLabel* row) { return row->maximumHeight() > 0; }
    [[nodiscard]] const std::vector<QLabel*>& lines() const { return m_lines; }
    [[nodiscard]] std::vector<QLabel*> shownLines() const;
    [[nodiscard]] std::vector<QLabel*> shownRows() const;
    // The row the focus is on or comes to; null while no row is shown.
    [[nodiscard]] QLabel* currentLine() const;
    // The focus comes next onto the best choice, the first choice line.
    void startAtBest();
    // Tells a screen reader of the current row, as the focus came to it.
    void speakCurrent();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int currentRow() const;
    void moveTo(int row);

    QVBoxLayout* m_layout;
    int m_spacing;
    QSpacerItem* m_gap = nullptr;
    int m_gapSize = 0;
    std::vector<QLabel*> m_rows;
    std::vector<QLabel*> m_lines;
    int m_row = 0;  // may lie past the rows shown now; currentRow() keeps within them
};

namespace {

std::vector<QLabel*> shownOf(const std::vector<QLabel*>& labels)
{
    std::vector<QLabel*> shown;
    std::copy_if(labels.begin(), labels.end(), std::back_inserter(shown),
                 [](const QLabel* label) { return ChoiceList::rowShown(label); });
    return shown;
}

// Only the rows shown are the list's items, so that a screen reader counts
// them right.
class ChoiceListAccessible : public QAccessibleWidget {
public:
    explicit ChoiceListAccessible(ChoiceList* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }

    int childCount() const override { return int(list()->shownRows().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QLabel*> rows = list()->shownRows();
        return index >= 0 && index < int(rows.size()) ? QAccessible::queryAccessibleInterface(rows[std::size_t(index)])
                                                      : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QLabel*> rows = list()->shownRows();
        const QObject* object = child ? child->object() : nullptr;
        const auto at = std::find(rows.begin(), rows.end(), object);
        return at == rows.end() ? -1 : int(at - rows.begin());
    }

    QAccessibleInterface* focusChild() const override
    {
        QLabel* line = list()->hasFocus() ? list()->currentLine() : nullptr;
        return line ? QAccessible::queryAccessibleInterface(line) : nullptr;
    }

private:
    ChoiceList* list() const { return static_cast<ChoiceList*>(widget()); }
};

// A line says its accessible name, which has words where the label has signs.
class ChoiceLineAccessible : public QAccessibleWidget {
public:
    explicit ChoiceLineAccessible(QLabel* line)
        : QAccessibleWidget(line, QAccessible::ListItem)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* line = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name)
            return line->accessibleName().isEmpty() ? line->text().trimmed() : line->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* list = static_cast<const ChoiceList*>(widget()->parentWidget());
        state.focusable = true;
        state.focused = list->hasFocus() && list->currentLine() == widget();
        return state;
    }
};

QAccessibleInterface* choiceAccessible(const QString&, QObject* object)
{
    if (auto* list = dynamic_cast<ChoiceList*>(object))
        return new ChoiceListAccessible(list);
    auto* line = qobject_cast<QLabel*>(object);
    if (line && dynamic_cast<ChoiceList*>(line->parentWidget()))
        return new ChoiceLineAccessible(line);
    return nullptr;
}

} // namespace

ChoiceList::ChoiceList(int spacing, QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_spacing(spacing)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(choiceAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setObjectName(QStringLiteral("AdvisorChoices"));
    setAccessibleName(AdvisorPanel::tr("Ratgeber"));
    // Not by a click: a sighted player's click leaves the look as it was.
    setFocusPolicy(Qt::TabFocus);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

QLabel* ChoiceList::addRow()
{
    auto* row = new QLabel(this);
    // The rows' spacing is their own: a row of no height must add none.
    if (!m_rows.empty())
        row->setContentsMargins(0, m_spacing, 0, 0);
    m_layout->addWidget(row);
    m_rows.push_back(row);
    return row;
}

QLabel* ChoiceList::addLine()
{
    QLabel* line = addRow();
    m_lines.push_back(line);
    return line;
}

void ChoiceList::addGap(int size)
{
    m_gapSize = size;
    m_gap = new QSpacerItem(0, size + m_spacing, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout->addSpacerItem(m_gap);
}

void ChoiceList::setRowShown(QLabel* row, bool shown)
{
    if (rowShown(row) == shown)
        return;
    row->setMaximumHeight(shown ? QWIDGETSIZE_MAX : 0);
    // Not even the room of its text, which a label would ask for.
    row->setSizePolicy(QSizePolicy::Preferred, shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // After the choices the gap, before the list's first row less, and
    // without a row none: the list then takes no room.
    const bool any = !shownRows().empty();
    if (m_gap) {
        const bool afterLines = !shownLines().empty();
        m_gap->changeSize(0, !any ? 0 : afterLines ? m_gapSize + m_spacing : m_gapSize, QSizePolicy::Minimum,
                          QSizePolicy::Fixed);
        m_layout->invalidate();
    }
    // Never hidden, which would tell a screen reader of every row again
    // when it comes back; Tab passes an empty list by.
    setFocusPolicy(any ? Qt::TabFocus : Qt::NoFocus);
    update();
}

std::vector<QLabel*> ChoiceList::shownLines() const
{
    return shownOf(m_lines);
}

std::vector<QLabel*> ChoiceList::shownRows() const
{
    return shownOf(m_rows);
}

int ChoiceList::currentRow() const
{
    return std::min(m_row, int(shownRows().size()) - 1);
}

QLabel* ChoiceList::currentLine() const
{
    const int row = currentRow();
    return row < 0 ? nullptr : shownRows()[std::size_t(row)];
}

void ChoiceList::startAtBest()
{
    const std::vector<QLabel*> rows = shownRows();
    const std::vector<QLabel*> lines = shownLines();
    const auto best = lines.empty() ? rows.end() : std::find(rows.begin(), rows.end(), lines.front());
    const int row = best == rows.end() ? 0 : int(best - rows.begin());
    if (row != m_row) {
        m_row = row;
        update();
    }
}

void ChoiceList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Qt tells of the list's own focus after this handler; the line's comes
    // after that, or a screen reader would stop at the list.
    QMetaObject::invokeMethod(this, &ChoiceList::speakCurrent, Qt::QueuedConnection);
}

void ChoiceList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: moveTo(currentRow() - 1); break;
    case Qt::Key_Down: moveTo(currentRow() + 1); break;
    case Qt::Key_Home:
    case Qt::Key_PageUp: moveTo(0); break;
    case Qt::Key_End:
    case Qt::Key_PageDown: moveTo(int(shownRows().size()) - 1); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

void ChoiceList::paintEvent(QPaintEvent*)
{
    QLabel* line = hasFocus() ? currentLine() : nullptr;
    if (!line)
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = line->contentsRect().translated(line->pos());
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ChoiceList::moveTo(int row)
{
    row = std::clamp(row, 0, std::max(0, int(shownRows().size()) - 1));
    if (row == currentRow())
        return;
    m_row = row;
    update();
    speakCurrent();
}

void ChoiceList::speakCurrent()
{
    QLabel* line = currentLine();
    if (!line || !hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(line, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

AdvisorPanel::AdvisorPanel(const Table& table, int seat, AdvisorHost host, const TGameRules& rules,
                           AdvisorEngine& engine)
    : m_table(table)
    , m_seat(seat)
    , m_host(std::move(host))
    , m_person(playedByPerson())
    , m_rules(rules)
    , m_engine(engine)
{
    buildLayout();
    // Attached to the board's right edge: the window grows by the panel's
    // width and the board's own controls keep their places.
    QMainWindow& board = *m_host.window;
    m_dock = new QDockWidget(tr("Ratgeber"), &board);
    m_dock->setObjectName(QStringLiteral("DockRatgeber"));
    m_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_dock->setTitleBarWidget(new QWidget(m_dock));
    m_dock->setWidget(this);
    m_dock->setAccessibleName(tr("Ratgeber"));
    board.addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->setVisible(false);

    followTable();
    fitToFont();
    showCost();
    // From anywhere on the board onto the list: Tab would pass the whole
    // sheet first.
    m_focusAction = new QAction(m_host.toggle->icon(), tr("&Zum Ratgeber"), &board);
    m_focusAction->setObjectName(QStringLiteral("ActionZumRatgeber"));
    m_focusAction->setShortcut(QKeySequence(Qt::Key_F3));
    m_focusAction->setToolTip(tr("Zum Ratgeber"));
    m_focusAction->setStatusTip(tr("Bringt den Fokus auf die Liste des Ratgebers, auf die beste Wahl"));
    board.addAction(m_focusAction);
    m_host.menu->addAction(m_focusAction);
    connect(m_focusAction, &QAction::triggered, this, &AdvisorPanel::focusChoices);
    setActive(m_host.toggle->isChecked());
}

void AdvisorPanel::buildLayout()
{
    setObjectName(QStringLiteral("AdvisorPanel"));
    setFixedWidth(kPanelWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    layout->addWidget(new QLabel(tr("<b>Ratgeber</b>"), this));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("AdvisorStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("AdvisorProgress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(tr("Ratgeber berechnet seine Tabelle"));
    layout->addWidget(m_progress);
    // The heading and the cost line are rows of the list, so that the keys
    // that walk the choices reach them too.
    m_choices = new ChoiceList(layout->spacing(), this);
    layout->addWidget(m_choices);
    m_heading = m_choices->addRow();
    m_heading->setObjectName(QStringLiteral("AdvisorHeading"));
    for (int i = 0; i <= kShownChoices; ++i) {
        QLabel* line = m_choices->addLine();
        line->setObjectName(QStringLiteral("AdvisorChoice"));
        line->setTextFormat(Qt::PlainText);
    }
    m_choices->addGap(8);
    m_cost = m_choices->addRow();
    m_cost->setObjectName(QStringLiteral("AdvisorCost"));
    m_cost->setWordWrap(true);
    m_cost->setTextFormat(Qt::PlainText);
    layout->addStretch(1);
    m_analysisButton = new QPushButton(tr("Spielanal&yse"), this);
    m_analysisButton->setObjectName(QStringLiteral("ButtonSpielanalyse"));
    m_analysisButton->setEnabled(false);
    m_analysisButton->setFocusPolicy(Qt::TabFocus);
    layout->addWidget(m_analysisButton);
    connect(m_analysisButton, &QPushButton::clicked, this, &AdvisorPanel::showAnalysis);
}

void AdvisorPanel::followTable()
{
    connect(m_host.toggle, &QAction::toggled, this, &AdvisorPanel::setActive);
    connect(m_host.toggle, &QAction::toggled, this,
            [this](bool on) { announce(on ? tr("Ratgeber an") : tr("Ratgeber aus")); });
    const auto mine = [this](int seat) { return seat == m_seat; };
    connect(&m_table, &Table::seatStarted, this, [this, mine](int s) { if (mine(s)) gameStarted(); });
    connect(&m_table, &Table::gameSet, this, [this, mine](int s) { if (mine(s)) gameStarted(); });
    connect(&m_table, &Table::throwingAgain, this, [this, mine](int s) { if (mine(s)) rollingAgain(); });
    connect(&m_table, &Table::diceThrown, this, [this, mine](int s) { if (mine(s)) diceRolled(); });
    connect(&m_table, &Table::dieMoved, this, [this, mine](int s) { if (mine(s)) render(); });
    connect(&m_table, &Table::rulesChanged, this, &AdvisorPanel::refresh);
    connect(&m_table, &Table::seatChanged, this, [this, mine](int s) { if (mine(s)) playerChanged(); });
    connect(&m_engine, &AdvisorEngine::stateChanged, this, &AdvisorPanel::refresh);
    // A game that ended while the table was still being built gets its
    // perfect player's mean once it is there.
    connect(&m_engine, &AdvisorEngine::stateChanged, this, [this] {
        if (m_analysisButton->isEnabled())
            addPerfectMean();
    });
    connect(&m_engine, &AdvisorEngine::progressChanged, this,
            [this](double fraction) { m_progress->setValue(int(fraction * 1000)); });
}

void AdvisorPanel::fitToFont()
{
    // In the board's font now: wide enough for the longest line it can show,
    // and as high as when it shows the most, so that the window does not
    // jump with every roll.
    setFixedWidth(std::max(kPanelWidth, widestLine() + layout()->contentsMargins().left()
                                           + layout()->contentsMargins().right()));
    std::vector<QLabel*> changing{m_status, m_heading, m_cost};
    changing.insert(changing.end(), m_choices->lines().begin(), m_choices->lines().end());
    for (QLabel* label : changing)
        label->setText(label->wordWrap() ? QStringLiteral("X\nX") : QStringLiteral("X"));
    m_progress->hide();
    setMinimumHeight(sizeHint().height());
    for (QLabel* label : changing)
        label->clear();
}

int AdvisorPanel::widestLine() const
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics regular(font());
    const QFontMetrics marked(bold);
    QStringList lines;
    // Digits are equally wide: 888,8 stands for any expected total.
    for (int dice = 1; dice <= 6; ++dice) {
        lines << optionLine({AdvisorOption::Kind::Keep, std::vector<int>(std::size_t(dice), 6), -1, 888.8}, dice);
        for (int category = 0; category < QUINTOR_CATEGORIES; ++category)
            lines << optionLine({AdvisorOption::Kind::Fill, {}, category, 888.8}, dice);
    }
    int widest = regular.horizontalAdvance(tr("Zug 13, Wurf 10 von 10 – die besten Züge:"));
    for (const QString& line : lines)
        widest = std::max({widest, marked.horizontalAdvance(kMarker + line),
                           regular.horizontalAdvance(QStringLiteral("    ") + line)});
    // A label keeps a pixel or two of its own.
    return widest + 4;
}

AdvisorPanel::~AdvisorPanel() = default;

bool AdvisorPanel::active() const
{
    return m_host.toggle->isChecked();
}

const SeatGame& AdvisorPanel::game() const
{
    return m_table.game(m_seat);
}

bool AdvisorPanel::playedByPerson() const
{
    const SeatPlayer& player = m_table.player(m_seat);
    return player.kind == SeatKind::Person && !player.away;
}

void AdvisorPanel::announce(const QString& text) const
{
    m_host.announce(text);
}

void AdvisorPanel::playerChanged()
{
    // Every change of the seat's game is told too; only one of who plays it
    // asks for the position anew.
    if (playedByPerson() == m_person)
        return;
    m_person = playedByPerson();
    refresh();
}

QuintorRules AdvisorPanel::engineRules(const TGameRules& rules)
{
    return {rules.DiceCount, rules.RollsPerTurn, rules.BonusThreshold, rules.BonusPoints,
            rules.QuintorIsFullHouse ? 1 : 0};
}

void AdvisorPanel::setActive(bool on)
{
    m_dock->setVisible(on);
    if (on) {
        refresh();
    } else {
        // Decisions taken while the panel is off are not rated.
        m_book.dropPosition();
    }
}

void AdvisorPanel::gameStarted()
{
    m_book.clear();
    m_told = Told::Nothing;
    showCost();
    m_analysisButton->setEnabled(false);
    refresh();
}

void AdvisorPanel::rollingAgain()
{
    if (!active() || !playedByPerson())
        return;
    showDecision(m_book.keep(tableFaces()));
}

void AdvisorPanel::entryTold(Category category)
{
    categoryEntered(category);
    if (game().isOver())
        gameEnded();
}

void AdvisorPanel::categoryEntered(Category category)
{
    if (!active() || !playedByPerson())
        return;
    showDecision(m_book.fill(index(category)));
    render();
}

void AdvisorPanel::gameEnded()
{
    m_summary = summaryOf(m_book, finalTotal(), diceCount());
    m_gameRules = engineRules(m_rules);
    m_analysisButton->setEnabled(playedByPerson());
    if (m_analysisButton->isEnabled())
        addPerfectMean();
    render();
}

// From the categories, not the sum fields: those stay empty when the sums
// are shown at the game's end only and the rules were applied once more.
int AdvisorPanel::finalTotal() const
{
    return computeSums(game().sheet(0), m_rules).total;
}

int AdvisorPanel::diceCount() const
{
    return std::clamp(m_rules.DiceCount, 1, 6);
}

std::vector<int> AdvisorPanel::tableFaces() const
{
    std::vector<int> faces;
    for (int slot = 1; slot <= diceCount(); ++slot)
        if (game().die(slot).place == DiePlace::Table)
            faces.push_back(game().die(slot).face);
    return faces;
}

void AdvisorPanel::diceRolled()
{
    refresh();
    if (!active() || !m_book.hasPosition())
        return;
    // Each throw's list starts on its best choice, which its news ends with.
    m_choices->startAtBest();
    announce(bestNews(m_book.options().front(), diceCount()));
}

void AdvisorPanel::focusChoices()
{
    if (!active()) {
        announce(tr("Ratgeber aus"));
        return;
    }
    if (!m_choices->currentLine()) {
        announce(statusText());
        return;
    }
    m_choices->startAtBest();
    m_host.window->activateWindow();
    if (m_choices->hasFocus())
        m_choices->speakCurrent();
    else
        m_choices->setFocus(Qt::ShortcutFocusReason);
}

void AdvisorPanel::refresh()
{
    if (!active() || m_refreshing)
        return;
    const QScopedValueRollback guard(m_refreshing, true);
    m_book.dropPosition();
    m_note.clear();
    if (!playedByPerson()) {
        m_note = tr("Dieses Brett spielt der Computer; der Ratgeber berät nur Menschen.");
        render();
        return;
    }
    const QuintorRules rules = engineRules(m_rules);
    // Asked at once, so the table is ready by the first roll.
    if (!m_engine.request(rules) || game().throwsThisTurn() == 0 || game().turnsPlayed() >= QUINTOR_CATEGORIES) {
        render();
        return;
    }

    // A free category is -1 to the engine.
    const std::array<int32_t, QUINTOR_CATEGORIES> sheet = game().sheet(-1);
    std::array<int32_t, 6> dice{};
    const int inPlay = diceCount();
    for (int slot = 1; slot <= inPlay; ++slot)
        dice[std::size_t(slot - 1)] = game().die(slot).face;
    // Fewer rolls set in mid-turn leave none.
    const int32_t rollsLeft = std::max(0, m_rules.RollsPerTurn - game().throwsThisTurn());

    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> keeps{};
    std::array<QuintorChoice, QUINTOR_MAX_CHOICES> fills{};
    int32_t keepCount = 0;
    if (rollsLeft > 0)
        keepCount = m_engine.choices(rules, sheet.data(), rollsLeft, dice.data(), inPlay, keeps.data(),
                                     QUINTOR_MAX_CHOICES);
    const int32_t fillCount =
        m_engine.choices(rules, sheet.data(), 0, dice.data(), inPlay, fills.data(), QUINTOR_MAX_CHOICES);
    const int32_t error = std::min({keepCount, fillCount, int32_t(0)});
    if (error == QUINTOR_ERROR_NOT_PREPARED) {
        // Another rule set's table took its place in the library.
        m_engine.forget();
        m_engine.request(rules);
    } else if (error == QUINTOR_ERROR_SHEET) {
        m_note = tr("Die Punkte auf dem Blatt passen nicht zu diesen Regeln; hier gibt es keinen Rat.");
    } else if (error < 0) {
        m_note = tr("Diese Stellung kann der Ratgeber nicht bewerten (Fehler %1).").arg(error);
    } else {
        m_book.setPosition(game().turnsPlayed() + 1, game().throwsThisTurn(),
                           makeOptions(std::span(keeps.data(), std::size_t(keepCount)),
                                       std::span(fills.data(), std::size_t(fillCount)), inPlay));
    }
    render();
}

void AdvisorPanel::render()
{
    if (!active())
        return;
    const AdvisorEngine::State state = m_engine.state();
    const bool preparing = m_note.isEmpty() && state == AdvisorEngine::State::Preparing;
    QString status = m_note;
    if (status.isEmpty()) {
        switch (state) {
        case AdvisorEngine::State::Unavailable:
            status = tr("%1 Das Spiel geht ohne Ratgeber weiter.").arg(m_engine.problem());
            break;
        case AdvisorEngine::State::Failed:
            status = m_engine.problem();
            break;
        case AdvisorEngine::State::Preparing:
            status = tr("Die Tabelle für diese Regeln wird vorbereitet; weiterspielen geht schon.");
            break;
        default:
            if (game().turnsPlayed() >= QUINTOR_CATEGORIES)
                status = tr("Das Spiel ist aus.");
            else if (!m_book.hasPosition())
                status = tr("Nach jedem Wurf stehen hier die besten Züge.");
            break;
        }
    }
    setTextIfChanged(m_status, status);
    m_status->setVisible(!status.isEmpty());
    m_progress->setVisible(preparing);
    if (preparing)
        m_progress->setValue(int(m_engine.progress() * 1000));

    // The dice of an entry are gathered before the panel hears of it: the
    // old position is gone then, and its lines with it.
    const bool current = m_book.hasPosition() && m_book.turn() == game().turnsPlayed() + 1
        && m_book.roll() == game().throwsThisTurn();
    const AdvisorOption* marked = current ? m_book.findKeep(tableFaces()) : nullptr;
    std::vector<const AdvisorOption*> shown;
    const std::vector<AdvisorOption>& options = m_book.options();
    for (std::size_t i = 0; current && i < options.size() && i < std::size_t(kShownChoices); ++i)
        shown.push_back(&options[i]);
    if (marked && std::find(shown.begin(), shown.end(), marked) == shown.end())
        shown.push_back(marked);

    // Only what differs is set: each change is news to a screen reader, and
    // one that gets too much news at once drops some.
    setTextIfChanged(m_heading, current ? tr("Zug %1, Wurf %2 von %3 – die besten Züge:")
                                              .arg(m_book.turn())
                                              .arg(m_book.roll())
                                              .arg(m_rules.RollsPerTurn)
                                        : QString());
    m_choices->setRowShown(m_heading, current);
    const std::vector<QLabel*>& lines = m_choices->lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QLabel* line = lines[i];
        const AdvisorOption* option = i < shown.size() ? shown[i] : nullptr;
        m_choices->setRowShown(line, option != nullptr);
        if (!option)
            continue;
        const bool isMarked = option == marked;
        const QString text = optionLine(*option, diceCount());
        // A screen reader would read the marker sign's name.
        setAccessibleNameIfChanged(line, isMarked ? tr("deine Wahl: %1").arg(text) : text);
        setTextIfChanged(line, (isMarked ? kMarker : QStringLiteral("    ")) + text);
        if (line->font().bold() != isMarked) {
            QFont font = line->font();
            font.setBold(isMarked);
            line->setFont(font);
        }
        setAccessibleDescriptionIfChanged(line, isMarked ? tr("So liegen die Würfel jetzt") : QString());
    }
}

void AdvisorPanel::showDecision(const std::optional<AdvisorDecision>& decision)
{
    m_told = decision ? Told::Decision : Told::Unrated;
    showCost();
    if (!decision)
        return;
    const QString news = decisionNews(*decision, diceCount());
    announce(news);
    emit decisionAnnounced(news);
}

void AdvisorPanel::showCost()
{
    if (m_told == Told::Unrated) {
        // Without a library there is nothing to say beyond the status line.
        setCost(m_engine.state() == AdvisorEngine::State::Unavailable
                    ? QString()
                    : tr("Diese Wahl fiel, bevor der Ratgeber die Stellung bewerten konnte."));
        return;
    }
    if (m_told == Told::Nothing || m_book.decisions().empty()) {
        setCost(QString());
        return;
    }
    // The decision told of is the last one booked: a decision is told as it
    // is booked, and only a new game empties the book.
    const AdvisorDecision& decision = m_book.decisions().back();
    QString text = tr("Deine Wahl: %1 – %2").arg(optionText(decision.chosen, diceCount()), ::costText(decision.cost));
    if (decision.cost > 0.0)
        text += QLatin1Char('\n') + tr("Besser: %1").arg(optionLine(decision.best, diceCount()));
    setCost(text);
}

void AdvisorPanel::setCost(const QString& text)
{
    setTextIfChanged(m_cost, text);
    // An empty row is no row of the list.
    m_choices->setRowShown(m_cost, !text.isEmpty());
}

QString AdvisorPanel::statusText() const
{
    return m_status->isHidden() ? QString() : m_status->text();
}

QStringList AdvisorPanel::choiceLines() const
{
    QStringList lines;
    for (const QLabel* line : m_choices->shownLines())
        lines << line->text().trimmed();
    return lines;
}

QWidget* AdvisorPanel::choiceList() const
{
    return m_choices;
}

QString AdvisorPanel::costText() const
{
    return m_cost->text();
}

void AdvisorPanel::showAnalysis()
{
    const bool opening = !m_analysis || !m_analysis->isVisible();
    if (!m_analysis)
        m_analysis = new GameAnalysis(this);
    m_analysis->setSummary(m_summary);
    m_analysis->show();
    // Placed once shown, when its layout has settled its size.
    if (opening)
        placeAnalysis();
    m_analysis->raise();
}

void AdvisorPanel::placeAnalysis()
{
    const QScreen* screen = m_host.window->screen();
    if (!screen)
        return;
    // Beside the board, so that the sheet it speaks of stays in view.
    m_analysis->move(besideOnScreen(m_host.window->frameGeometry(), m_analysis->frameGeometry().size(),
                                    screen->availableGeometry()));
}

void AdvisorPanel::addPerfectMean()
{
    if (m_summary.perfect)
        return;
    // Asked only while the game's rules are still the running ones, so that
    // the analysis never takes the table from the panel's advice.
    m_summary.perfectComing = false;
    if (active() && engineRules(m_rules) == m_gameRules) {
        m_summary.perfect = m_engine.perfectMean(m_gameRules);
        if (!m_summary.perfect)
            m_summary.perfectComing = m_engine.state() == AdvisorEngine::State::Preparing;
    }
    if (m_analysis)
        m_analysis->setSummary(m_summary);
}

QJsonObject AdvisorPanel::saveState() const
{
    QJsonObject json{{QStringLiteral("book"), m_book.toJson()},
                     {QStringLiteral("told"), m_told == Told::Decision ? QStringLiteral("decision")
                                              : m_told == Told::Unrated ? QStringLiteral("unrated")
                                                                        : QStringLiteral("nothing")},
                     {QStringLiteral("rules"), rulesToJson(engineRules(m_rules))}};
    if (m_analysisButton->isEnabled()) {
        QJsonObject analysis{{QStringLiteral("total"), m_summary.total},
                             {QStringLiteral("diceCount"), m_summary.diceCount},
                             {QStringLiteral("rules"), rulesToJson(m_gameRules)}};
        if (m_summary.perfect)
            analysis.insert(QStringLiteral("perfect"), *m_summary.perfect);
        json.insert(QStringLiteral("analysis"), analysis);
    }
    return json;
}

std::optional<AdvisorPanel::SavedState> AdvisorPanel::readState(const QJsonObject& json)
{
    SavedState state;
    const QJsonValue book = json.value(QStringLiteral("book"));
    std::optional<DecisionBook> parsedBook = DecisionBook::fromJson(book.toObject());
    const std::optional<QuintorRules> rules = rulesFromJson(json.value(QStringLiteral("rules")));
    const QString told = json.value(QStringLiteral("told")).toString();
    if (told == QStringLiteral("decision"))
        state.told = Told::Decision;
    else if (told == QStringLiteral("unrated"))
        state.told = Told::Unrated;
    else if (told != QStringLiteral("nothing"))
        return std::nullopt;
    if (!book.isObject() || !parsedBook || !rules)
        return std::nullopt;
    state.book = std::move(*parsedBook);
    state.rules = *rules;
    if (state.told == Told::Decision && state.book.decisions().empty())
        return std::nullopt;

    const QJsonValue analysis = json.value(QStringLiteral("analysis"));
    if (analysis.isUndefined())
        return state;
    const QJsonObject a = analysis.toObject();
    const std::optional<int> total = jsonIntIn(a.value(QStringLiteral("total")), 0, kMaxTotal);
    const std::optional<int> dice = jsonIntIn(a.value(QStringLiteral("diceCount")), 1, 6);
    const std::optional<QuintorRules> gameRules = rulesFromJson(a.value(QStringLiteral("rules")));
    const QJsonValue perfect = a.value(QStringLiteral("perfect"));
    const bool perfectFine = perfect.isUndefined()
        || (perfect.isDouble() && std::isfinite(perfect.toDouble()) && perfect.toDouble() >= 0.0
            && perfect.toDouble() <= kMaxTotal);
    if (!analysis.isObject() || !total || !dice || !gameRules || !perfectFine)
        return std::nullopt;
    state.summary = summaryOf(state.book, *total, *dice);
    if (!perfect.isUndefined())
        state.summary->perfect = perfect.toDouble();
    state.gameRules = *gameRules;
    return state;
}

bool AdvisorPanel::restoreState(const QJsonObject& state)
{
    std::optional<SavedState> read = readState(state);
    if (!read)
        return false;
    applyState(std::move(*read));
    return true;
}

void AdvisorPanel::applyState(SavedState state)
{
    m_book = std::move(state.book);
    m_told = state.told;
    showCost();

    m_analysisButton->setEnabled(state.summary.has_value());
    m_summary = state.summary.value_or(GameSummary{});
    m_gameRules = state.gameRules;
    if (state.summary)
        addPerfectMean();
    if (m_analysis && state.summary)
        m_analysis->setSummary(m_summary);
    else if (m_analysis)
        m_analysis->hide();

    if (!active()) {
        // As when it was turned off: what is decided meanwhile is not rated.
        m_book.dropPosition();
        return;
    }
    const int savedTurn = m_book.turn();
    const int savedRoll = m_book.roll();
    std::vector<AdvisorOption> savedOptions = m_book.options();
    // Asked as after a roll.
    refresh();
    // While the table is still being read the saved position stands in for
    // the engine's answer, if it is the board's position under these rules;
    // the table's answer replaces it once it is there.
    const bool samePosition = !savedOptions.empty() && savedTurn == game().turnsPlayed() + 1
        && savedRoll == game().throwsThisTurn() && state.rules == engineRules(m_rules);
    if (!m_book.hasPosition() && m_note.isEmpty() && samePosition
        && m_engine.state() == AdvisorEngine::State::Preparing) {
        m_book.setPosition(savedTurn, savedRoll, std::move(savedOptions));
        render();
    }
}
