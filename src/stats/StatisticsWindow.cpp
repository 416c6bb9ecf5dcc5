// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "stats/StatisticsWindow.h"

#include "advisor/AdvisorTexts.h"
#include "advisor/CostChart.h"
#include "board/RuleTexts.h"
#include "core/Categories.h"
#include "platform/MessageService.h"
#include "stats/StatisticsStore.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRunningWindow = 20;
constexpr int kHistogramWidth = 25;

QChartView* chartView(const QString& name, QWidget* parent)
{
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setMinimumSize(420, 240);
    styleChart(view);
    return view;
}

// Replaces the chart's series and axes with one series over the two axes.
void showSeries(QChartView* view, QAbstractSeries* series, QAbstractAxis* x, QValueAxis* y, const QString& title)
{
    QChart* chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;  // removing gives it back, it is not deleted
    }
    chart->setTitle(title);
    view->setAccessibleName(title);
    chart->addSeries(series);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    y->applyNiceNumbers();
}

QString csvField(QString text)
{
    // A spreadsheet would run a name that looks like a formula.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        text.prepend(QLatin1Char('\''));
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + text.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

const char* playerKey(FinishedGame::Player player)
{
    switch (player) {
    case FinishedGame::Player::PiMalDaumen: return "Pi mal Daumen";
    case FinishedGame::Player::Erwartungswertmaximierer: return "Erwartungswertmaximierer";
    case FinishedGame::Player::Person: break;
    }
    return "person";
}

const char* modeKey(GameMode mode)
{
    switch (mode) {
    case GameMode::AgainstComputer: return "against computer";
    case GameMode::TwoPlayers: return "two players";
    case GameMode::Demo: return "demo";
    case GameMode::OnePlayer: break;
    }
    return "one player";
}

} // namespace

QString ruleSetText(const RuleSet& rules)
{
    QString text = StatisticsWindow::tr("%1 Würfel, %2 Würfe, %3 Bonus ab %4")
                       .arg(rules.diceCount)
                       .arg(rules.rollsPerTurn)
                       .arg(rules.bonusPoints)
                       .arg(rules.bonusThreshold);
    if (!rules.quintorIsFullHouse)
        text += StatisticsWindow::tr(", Quintor kein Full House");
    return text;
}

QByteArray gamesCsv(const std::vector<FinishedGame>& games)
{
    // Machine-readable whatever the game's language: English keys, ISO dates,
    // a point before the decimals.
    QStringList header{QStringLiteral("played_at"), QStringLiteral("name"), QStringLiteral("player"),
                       QStringLiteral("mode"), QStringLiteral("dice"), QStringLiteral("rolls"),
                       QStringLiteral("bonus_threshold"), QStringLiteral("bonus_points"),
                       QStringLiteral("quintor_is_full_house")};
    for (int c = 0; c < 13; ++c)
        header << QStringLiteral("category_%1").arg(c + 1);
    header << QStringLiteral("bonus") << QStringLiteral("total") << QStringLiteral("entered_highscore")
           << QStringLiteral("rated_decisions") << QStringLiteral("rated_cost");
    QByteArray csv = header.join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const FinishedGame& g : games) {
        QStringList line{QDateTime::fromSecsSinceEpoch(g.playedAt, Qt::UTC).toString(Qt::ISODate),
                         csvField(QString::fromStdString(g.name)), QLatin1String(playerKey(g.player)),
                         QLatin1String(modeKey(g.mode)), QString::number(g.rules.diceCount),
                         QString::number(g.rules.rollsPerTurn), QString::number(g.rules.bonusThreshold),
                         QString::number(g.rules.bonusPoints), QString::number(g.rules.quintorIsFullHouse ? 1 : 0)};
        for (int points : g.points)
            line << QString::number(points);
        line << QString::number(g.bonus) << QString::number(g.total) << QString::number(g.enteredHighscore ? 1 : 0)
             << QString::number(g.ratedDecisions)
             << (g.rated() && std::isfinite(g.ratedCost) ? QString::number(g.ratedCost, 'f', 2) : QString());
        csv += line.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return csv;
}

StatisticsWindow::StatisticsWindow(StatisticsStore& store, MessageService& messages, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("Statistik"));
    setWindowTitle(tr("Statistik - Quintor"));

    ComboBoxName = new QComboBox(this);
    ComboBoxName->setObjectName(QStringLiteral("ComboBoxName"));
    ComboBoxRules = new QComboBox(this);
    ComboBoxRules->setObjectName(QStringLiteral("ComboBoxRules"));
    auto* nameLabel = new QLabel(tr("&Spieler"), this);
    nameLabel->setBuddy(ComboBoxName);
    auto* rulesLabel = new QLabel(tr("&Regeln"), this);
    rulesLabel->setBuddy(ComboBoxRules);

    LabelFigures = new QLabel(this);
    LabelFigures->setObjectName(QStringLiteral("LabelFigures"));
    LabelFigures->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    LabelCompare = new QLabel(this);
    LabelCompare->setObjectName(QStringLiteral("LabelCompare"));
    LabelCompare->setWordWrap(true);

    TableCategories = new QTableWidget(13, 2, this);
    TableCategories->setObjectName(QStringLiteral("TableCategories"));
    TableCategories->setHorizontalHeaderLabels({tr("Mittel"), tr("gestrichen")});
    TableCategories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableCategories->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableCategories->setAccessibleName(tr("Kategorien"));
    TableCategories->verticalHeader()->setDefaultSectionSize(TableCategories->fontMetrics().height() + 6);
    // All thirteen at a glance, no scrolling.
    TableCategories->setMinimumHeight(TableCategories->horizontalHeader()->sizeHint().height()
                                      + 13 * TableCategories->verticalHeader()->defaultSectionSize()
                                      + 2 * TableCategories->frameWidth());
    TableCategories->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 13; ++c) {
        const Category category = kAllCategories[std::size_t(c)];
        TableCategories->setVerticalHeaderItem(
            c, new QTableWidgetItem(isUpper(category) ? RuleTexts::upperName(category) : RuleTexts::label(category)));
    }

    TabCharts = new QTabWidget(this);
    TabCharts->setObjectName(QStringLiteral("TabCharts"));
    ChartTotals = chartView(QStringLiteral("ChartTotals"), TabCharts);
    ChartRunningMean = chartView(QStringLiteral("ChartRunningMean"), TabCharts);
    ChartCost = chartView(QStringLiteral("ChartCost"), TabCharts);
    TabCharts->addTab(ChartTotals, tr("Ver&teilung"));
    TabCharts->addTab(ChartRunningMean, tr("Ver&lauf"));
    TabCharts->addTab(ChartCost, tr("R&atgeber"));

    auto* buttons = new QDialogButtonBox(this);
    ButtonExport = buttons->addButton(tr("&Exportieren..."), QDialogButtonBox::ActionRole);
    ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
    ButtonClose = buttons->addButton(QDialogButtonBox::Close);
    ButtonClose->setText(tr("S&chließen"));

    auto* choose = new QGridLayout;
    choose->addWidget(nameLabel, 0, 0);
    choose->addWidget(ComboBoxName, 0, 1);
    choose->addWidget(rulesLabel, 1, 0);
    choose->addWidget(ComboBoxRules, 1, 1);
    choose->setColumnStretch(1, 1);
    auto* figures = new QVBoxLayout;
    figures->addWidget(LabelFigures);
    figures->addWidget(LabelCompare);
    figures->addWidget(TableCategories, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(figures);
    middle->addWidget(TabCharts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choose);
    layout->addLayout(middle, 1);
    layout->addWidget(buttons);

    connect(ComboBoxName, &QComboBox::activated, this, [this] { fillRules(chosenRules()); });
    connect(ComboBoxRules, &QComboBox::activated, this, [this] { showGames(); });
    connect(ButtonExport, &QPushButton::clicked, this, [this] { exportShown(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void StatisticsWindow::showFor(const QString& name, const RuleSet& rules)
{
    QStringList names = m_store.names();
    // A player without a game yet sees just that, not someone else's games.
    if (!name.isEmpty() && !names.contains(name))
        names.prepend(name);
    ComboBoxName->clear();
    ComboBoxName->addItems(names);
    ComboBoxName->setCurrentIndex(std::max(0, int(names.indexOf(name))));
    fillRules(rules);
}

void StatisticsWindow::refresh()
{
    const std::optional<RuleSet> rules = chosenRules();
    showFor(ComboBoxName->currentText(), rules.value_or(RuleSet{}));
}

void StatisticsWindow::fillRules(const std::optional<RuleSet>& wanted)
{
    m_ruleSets = ComboBoxName->count() > 0 ? m_store.ruleSets(ComboBoxName->currentText()) : std::vector<RuleSet>{};
    ComboBoxRules->clear();
    for (const RuleSet& rules : m_ruleSets)
        ComboBoxRules->addItem(ruleSetText(rules));
    const auto found = wanted ? std::find(m_ruleSets.begin(), m_ruleSets.end(), *wanted) : m_ruleSets.end();
    ComboBoxRules->setCurrentIndex(found != m_ruleSets.end() ? int(found - m_ruleSets.begin()) : 0);
    showGames();
}

std::optional<RuleSet> StatisticsWindow::chosenRules() const
{
    const int i = ComboBoxRules->currentIndex();
    return i >= 0 && i < int(m_ruleSets.size()) ? std::optional(m_ruleSets[std::size_t(i)]) : std::nullopt;
}

void StatisticsWindow::showGames()
{
    const std::optional<RuleSet> rules = chosenRules();
    m_games = rules && ComboBoxName->count() > 0 ? m_store.games(ComboBoxName->currentText(), rules)
                                                 : std::vector<FinishedGame>{};
    m_summary = summarize(m_games);
    ButtonExport->setEnabled(!m_games.empty());
    showFigures();
    showCategories();
    showCharts();
}

QString StatisticsWindow::figuresText() const
{
    const PlayerSummary& s = m_summary;
    if (s.games == 0)
        return tr("Noch kein Spiel unter diesen Regeln.");
    return tr("Spiele: %1\nMittel: %2\nBestes: %3\nSchlechtestes: %4\nStandardabweichung: %5\nBonus in %6 % der Spiele")
        .arg(QString::number(s.games), pointsText(s.mean), QString::number(s.best), QString::number(s.worst),
             pointsText(s.standardDeviation), pointsText(100.0 * s.bonusRate));
}

void StatisticsWindow::showFigures()
{
    LabelFigures->setText(figuresText());
    QStringList compare;
    if (const std::optional<RuleSet> rules = chosenRules()) {
        if (const auto rulesOfThumb = m_store.meanTotal(FinishedGame::Player::PiMalDaumen, *rules))
            compare << tr("Pi mal Daumen: im Mittel %1 (%2 Spiele)")
                           .arg(pointsText(rulesOfThumb->total), QString::number(rulesOfThumb->games));
        if (const std::optional<double> perfect = m_perfectMean ? m_perfectMean(*rules) : std::nullopt)
            compare << tr("Ein perfekter Spieler: im Mittel %1").arg(pointsText(*perfect));
    }
    LabelCompare->setText(compare.join(QLatin1Char('\n')));
    LabelCompare->setVisible(!compare.isEmpty());
}

void StatisticsWindow::showCategories()
{
    const PlayerSummary& s = m_summary;
    for (int c = 0; c < 13; ++c) {
        const bool any = s.games > 0;
        TableCategories->setItem(c, 0, new QTableWidgetItem(any ? pointsText(s.categoryMean[std::size_t(c)]) : QString()));
        TableCategories->setItem(
            c, 1, new QTableWidgetItem(any ? QString::number(s.categoryZeros[std::size_t(c)]) : QString()));
        for (int column : {0, 1})
            TableCategories->item(c, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void StatisticsWindow::showCharts()
{
    auto* totals = new QBarSet(tr("Spiele"));
    QStringList bins;
    for (const TotalBin& bin : totalHistogram(m_games, kHistogramWidth)) {
        *totals << bin.count;
        bins << QString::number(bin.from);
    }
    auto* bars = new QBarSeries;
    bars->append(totals);
    auto* binAxis = new QBarCategoryAxis;
    binAxis->append(bins);
    auto* countAxis = new QValueAxis;
    countAxis->setLabelFormat(QStringLiteral("%d"));
    showSeries(ChartTotals, bars, binAxis, countAxis, tr("Gesamtsummen"));

    auto* running = new QLineSeries;
    const std::vector<double> means = runningMean(m_games, kRunningWindow);
    for (std::size_t i = 0; i < means.size(); ++i)
        running->append(double(i + 1), means[i]);
    auto* gameAxis = new QValueAxis;
    gameAxis->setLabelFormat(QStringLiteral("%d"));
    gameAxis->setRange(1, std::max<double>(2, double(means.size())));
    auto* meanAxis = new QValueAxis;
    meanAxis->setLabelFormat(QStringLiteral("%.0f"));
    showSeries(ChartRunningMean, running, gameAxis, meanAxis,
               tr("Mittel der letzten %1 Spiele").arg(kRunningWindow));

    auto* cost = new QLineSeries;
    const std::vector<RatedCost> costs = ratedCosts(m_games);
    for (std::size_t i = 0; i < costs.size(); ++i)
        cost->append(double(i + 1), costs[i].cost);
    auto* ratedAxis = new QValueAxis;
    ratedAxis->setLabelFormat(QStringLiteral("%d"));
    ratedAxis->setRange(1, std::max<double>(2, double(costs.size())));
    showSeries(ChartCost, cost, ratedAxis, new QValueAxis, tr("Kosten je bewertetem Spiel (fallend ist gut)"));
}

bool StatisticsWindow::exportShown()
{
    QFileDialog dialog(this, tr("Spiele exportieren"),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), tr("CSV-Dateien (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("quintor-statistik.csv"));
    if (m_messages.showModal(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return exportTo(dialog.selectedFiles().constFirst());
}

bool StatisticsWindow::exportTo(const QString& path)
{
    QSaveFile file(path);
    const QByteArray csv = gamesCsv(m_games);
    if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
        return true;
    m_messages.showMessage(this, tr("Die Spiele konnten nicht exportiert werden: %1").arg(file.errorString()),
                           MessageService::Icon::Error);
    return false;
}
