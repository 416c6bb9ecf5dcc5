// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "stats/StatisticsWindow.h"

#include "advisor/AdvisorTexts.h"
#include "advisor/CostChart.h"
#include "core/Categories.h"
#include "game/RuleTexts.h"
#include "platform/Announcer.h"
#include "platform/MessageService.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QListWidget>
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

QChartView* chartView(const QString& name, QWidget* parent)
{
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setMinimumSize(420, 240);
    styleChart(view);
    return view;
}

QListWidget* valueList(const QString& name, const QString& accessibleName, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setAccessibleName(accessibleName);
    list->setMaximumHeight(list->fontMetrics().height() * 5);
    return list;
}

// A value axis over the values, never an empty or a point range: Qt Charts
// warns of NaN for both and draws no labels.
void fitAxis(QValueAxis* axis, double low, double high, bool any)
{
    if (!any || !std::isfinite(low) || !std::isfinite(high)) {
        low = 0;
        high = 1;
    } else if (high - low < 1.0) {
        low -= 1.0;
        high += 1.0;
    }
    axis->setRange(low, high);
    axis->applyNiceNumbers();
}

// An axis of whole numbers (games, game numbers) from `low`: ticks a whole
// number apart. "%d" draws no labels at all where the chart localizes its
// numbers.
void countAxis(QValueAxis* axis, double low, double high)
{
    high = std::max(high, low + 1);
    // 1, 2, 5, 10, 20, 50 ...
    constexpr double kFactors[] = {2.0, 2.5, 2.0};
    double step = 1;
    for (std::size_t i = 0; (high - low) / step > 8; ++i)
        step *= kFactors[i % 3];
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(low);
    axis->setTickInterval(step);
    axis->setRange(low, low + std::ceil((high - low) / step) * step);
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
    followPalette(view);
}

// A line through the points, each point drawn too: one game is a point.
QLineSeries* lineOf(const std::vector<ChartPoint>& points, QValueAxis* x, QValueAxis* y)
{
    auto* line = new QLineSeries;
    line->setPointsVisible(true);
    double low = 0;
    double high = 0;
    for (const ChartPoint& p : points) {
        line->append(double(p.game), p.value);
        low = line->count() == 1 ? p.value : std::min(low, p.value);
        high = line->count() == 1 ? p.value : std::max(high, p.value);
    }
    countAxis(x, 1, std::max<double>(2, points.empty() ? 2.0 : double(points.back().game)));
    fitAxis(y, low, high, !points.empty());
    return line;
}

// At most this many lines in a chart's list: a screen reader's user walks
// them one by one.
constexpr std::size_t kMaxListLines = 50;

void fillList(QListWidget* list, const QStringList& lines, const QString& none)
{
    list->clear();
    list->addItems(lines.isEmpty() ? QStringList{none} : lines);
}

template <class F> QStringList someOf(const std::vector<ChartPoint>& points, F line)
{
    QStringList lines;
    const std::size_t step = std::max<std::size_t>(1, (points.size() + kMaxListLines - 1) / kMaxListLines);
    for (std::size_t i = 0; i < points.size(); i += step)
        lines << line(points[i]);
    if (!points.empty() && (points.size() - 1) % step != 0)
        lines << line(points.back());
    return lines;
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

StatisticsWindow::StatisticsWindow(StatisticsService& store, MessageService& messages, QWidget* parent)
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
    // As wide as a long name, not as the longest in the file: a name of a
    // hundred thousand characters would take the window off the screen.
    for (QComboBox* box : {ComboBoxName, ComboBoxRules}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(box == ComboBoxName ? 24 : 40);
    }
    auto* nameLabel = new QLabel(tr("&Spieler"), this);
    nameLabel->setBuddy(ComboBoxName);
    auto* rulesLabel = new QLabel(tr("&Regeln"), this);
    rulesLabel->setBuddy(ComboBoxRules);
    ComboBoxName->setAccessibleName(tr("Spieler"));
    ComboBoxRules->setAccessibleName(tr("Regeln"));

    LabelFigures = new QLabel(this);
    LabelFigures->setObjectName(QStringLiteral("LabelFigures"));
    LabelFigures->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    LabelCompare = new QLabel(this);
    LabelCompare->setObjectName(QStringLiteral("LabelCompare"));
    LabelCompare->setWordWrap(true);

    TableCategories = new QTableWidget(kCategoryCount, 2, this);
    TableCategories->setObjectName(QStringLiteral("TableCategories"));
    TableCategories->setHorizontalHeaderLabels({tr("Mittel"), tr("gestrichen")});
    TableCategories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; the arrows walk the cells.
    TableCategories->setTabKeyNavigation(false);
    TableCategories->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableCategories->setAccessibleName(tr("Kategorien"));
    TableCategories->verticalHeader()->setDefaultSectionSize(TableCategories->fontMetrics().height() + 6);
    // All thirteen at a glance, no scrolling.
    TableCategories->setMinimumHeight(TableCategories->horizontalHeader()->sizeHint().height()
                                      + kCategoryCount * TableCategories->verticalHeader()->defaultSectionSize()
                                      + 2 * TableCategories->frameWidth());
    TableCategories->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < kCategoryCount; ++c) {
        const Category category = kAllCategories[std::size_t(c)];
        TableCategories->setVerticalHeaderItem(
            c, new QTableWidgetItem(isUpper(category) ? RuleTexts::upperName(category) : RuleTexts::label(category)));
    }

    TabCharts = new QTabWidget(this);
    TabCharts->setObjectName(QStringLiteral("TabCharts"));
    const auto page = [this](QChartView*& chart, QListWidget*& list, const QString& name, const QString& listName) {
        auto* widget = new QWidget(TabCharts);
        chart = chartView(name, widget);
        list = valueList(QStringLiteral("List") + name.mid(5), listName, widget);
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(chart, 1);
        layout->addWidget(list);
        return widget;
    };
    TabCharts->addTab(page(ChartTotals, ListTotals, QStringLiteral("ChartTotals"), tr("Werte der Verteilung")),
                      tr("Ver&teilung"));
    TabCharts->addTab(page(ChartRunningMean, ListRunningMean, QStringLiteral("ChartRunningMean"), tr("Werte des Verlaufs")),
                      tr("Ver&lauf"));
    TabCharts->addTab(page(ChartCost, ListCost, QStringLiteral("ChartCost"), tr("Werte des Ratgebers")),
                      tr("R&atgeber"));

    auto* buttons = new QDialogButtonBox(this);
    ButtonExport = buttons->addButton(tr("&Exportieren..."), QDialogButtonBox::ActionRole);
    ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
    ButtonExport->setEnabled(false);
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

    m_announcer = new Announcer(this);
    m_announcer->followComboBox(ComboBoxName);
    m_announcer->followComboBox(ComboBoxRules);
    TableCategories->installEventFilter(this);

    connect(&m_store, &StatisticsService::viewReady, this, &StatisticsWindow::display);
    connect(&m_store, &StatisticsService::exported, this, &StatisticsWindow::exportDone);
    connect(ComboBoxName, &QComboBox::activated, this, [this] {
        m_tellFigures = true;
        ask(ComboBoxName->currentText(), m_view.rules);
    });
    connect(ComboBoxRules, &QComboBox::activated, this, [this](int i) {
        m_tellFigures = true;
        if (i >= 0 && i < int(m_view.ruleSets.size()))
            ask(m_view.name, m_view.ruleSets[std::size_t(i)]);
    });
    connect(ButtonExport, &QPushButton::clicked, this, [this] { exportShown(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void StatisticsWindow::ask(const QString& name, const std::optional<RuleSet>& rules)
{
    m_ticket = m_store.requestView(name, rules);
}

void StatisticsWindow::showFor(const QString& name, const RuleSet& rules)
{
    m_tellFigures = false;
    ask(name, rules);
}

void StatisticsWindow::refresh()
{
    ask(m_view.name, m_view.rules);
}

void StatisticsWindow::display(int ticket, const StatisticsView& view)
{
    // An answer overtaken by a later question is not shown.
    if (ticket != m_ticket)
        return;
    m_view = view;
    const QSignalBlocker nameQuiet(ComboBoxName);
    const QSignalBlocker rulesQuiet(ComboBoxRules);
    // Filled anew only when the names changed: a screen reader's user keeps
    // the place in the list.
    QStringList names;
    for (int i = 0; i < ComboBoxName->count(); ++i)
        names << ComboBoxName->itemText(i);
    if (names != m_view.names) {
        ComboBoxName->clear();
        ComboBoxName->addItems(m_view.names);
    }
    ComboBoxName->setCurrentIndex(std::max(0, int(m_view.names.indexOf(m_view.name))));
    ComboBoxRules->clear();
    for (const RuleSet& rules : m_view.ruleSets)
        ComboBoxRules->addItem(ruleSetText(rules));
    const auto found = m_view.rules ? std::find(m_view.ruleSets.begin(), m_view.ruleSets.end(), *m_view.rules)
                                    : m_view.ruleSets.end();
    ComboBoxRules->setCurrentIndex(found != m_view.ruleSets.end() ? int(found - m_view.ruleSets.begin()) : -1);
    ButtonExport->setEnabled(summary().games > 0);
    showFigures();
    showCategories();
    showCharts();
    // A player or rule set chosen by keys: the figures change under the
    // focus, and are said.
    if (m_tellFigures) {
        m_tellFigures = false;
        QStringList news{ComboBoxName->currentText(), ComboBoxRules->currentText(), figuresText()};
        if (!LabelCompare->text().isEmpty())
            news << LabelCompare->text();
        m_announcer->say(news.join(QLatin1Char('\n')).replace(QLatin1Char('\n'), QStringLiteral(". ")));
    }
    emit shown();
}

QString StatisticsWindow::figuresText() const
{
    if (!m_view.problem.isEmpty())
        return m_view.problem;
    const PlayerSummary& s = summary();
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
    if (m_view.rules) {
        if (m_view.piMalDaumenMean) {
            const int n = m_view.piMalDaumenGames;
            // German is the source and has no translation of its own: its
            // singular is a text of its own; other languages take theirs
            // from the numerus forms.
            compare << (n == 1 ? tr("Pi mal Daumen: im Mittel %1 (ein Spiel)").arg(pointsText(*m_view.piMalDaumenMean))
                               : tr("Pi mal Daumen: im Mittel %1 (%n Spiele)", nullptr, n)
                                     .arg(pointsText(*m_view.piMalDaumenMean)));
        }
        if (const std::optional<double> perfect = m_perfectMean ? m_perfectMean(*m_view.rules) : std::nullopt)
            compare << tr("Ein perfekter Spieler: im Mittel %1").arg(pointsText(*perfect));
    }
    LabelCompare->setText(compare.join(QLatin1Char('\n')));
    LabelCompare->setVisible(!compare.isEmpty());
}

void StatisticsWindow::showCategories()
{
    const PlayerSummary& s = summary();
    const QStringList columns{tr("Mittel"), tr("gestrichen")};
    for (int c = 0; c < kCategoryCount; ++c) {
        const bool any = s.games > 0;
        const QString texts[2] = {any ? pointsText(s.categoryMean[std::size_t(c)]) : QString(),
                                  any ? QString::number(s.categoryZeros[std::size_t(c)]) : QString()};
        for (int column : {0, 1}) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Read with its row and column: "Einsen, Mittel: 2,5".
            item->setData(Qt::AccessibleTextRole,
                          QStringLiteral("%1, %2: %3")
                              .arg(TableCategories->verticalHeaderItem(c)->text(), columns[column],
                                   any ? texts[column] : tr("kein Spiel")));
            TableCategories->setItem(c, column, item);
        }
    }
    // The focus comes into the table on a cell, which is read, not on the
    // table alone.
    if (!TableCategories->currentItem())
        TableCategories->setCurrentCell(0, 0);
}

void StatisticsWindow::showCharts()
{
    const StatisticsOverview& o = m_view.overview;
    auto* totals = new QBarSet(tr("Spiele"));
    QStringList bins;
    QStringList binLines;
    std::int64_t most = 0;
    for (const TotalBin& bin : o.histogram) {
        *totals << double(bin.count);
        bins << QString::number(bin.from);
        most = std::max(most, bin.count);
        if (bin.count > 0)
            binLines << (bin.count == 1 ? tr("%1 bis %2: ein Spiel").arg(bin.from).arg(bin.from + kHistogramWidth - 1)
                                        : tr("%1 bis %2: %n Spiele", nullptr, int(bin.count))
                                              .arg(bin.from)
                                              .arg(bin.from + kHistogramWidth - 1));
    }
    totals->setColor(palette().color(QPalette::Highlight));
    auto* bars = new QBarSeries;
    bars->append(totals);
    auto* binAxis = new QBarCategoryAxis;
    binAxis->append(bins.isEmpty() ? QStringList{QString()} : bins);
    auto* counts = new QValueAxis;
    countAxis(counts, 0, double(std::max<std::int64_t>(most, 1)));
    showSeries(ChartTotals, bars, binAxis, counts, tr("Gesamtsummen"));
    fillList(ListTotals, binLines, tr("Noch kein Spiel"));

    auto* gameAxis = new QValueAxis;
    auto* meanAxis = new QValueAxis;
    QLineSeries* running = lineOf(o.runningMean, gameAxis, meanAxis);
    meanAxis->setLabelFormat(QStringLiteral("%.0f"));
    showSeries(ChartRunningMean, running, gameAxis, meanAxis, tr("Mittel der letzten %1 Spiele").arg(kRunningWindow));
    fillList(ListRunningMean,
             someOf(o.runningMean, [](const ChartPoint& p) { return tr("Spiel %1: Mittel %2").arg(p.game).arg(pointsText(p.value)); }),
             tr("Noch kein Spiel"));

    auto* ratedAxis = new QValueAxis;
    auto* costAxis = new QValueAxis;
    QLineSeries* cost = lineOf(o.costs, ratedAxis, costAxis);
    showSeries(ChartCost, cost, ratedAxis, costAxis, tr("Kosten je bewertetem Spiel (fallend ist gut)"));
    fillList(ListCost,
             someOf(o.costs, [](const ChartPoint& p) { return tr("Bewertetes Spiel %1: Kosten %2").arg(p.game).arg(costText(p.value)); }),
             tr("Noch kein bewertetes Spiel"));
}

bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The screen reader names the table as the focus comes in, not the cell
    // it lands on: the cell is said too.
    if (watched == TableCategories && event->type() == QEvent::FocusIn)
        if (const QTableWidgetItem* item = TableCategories->currentItem())
            m_announcer->say(item->data(Qt::AccessibleTextRole).toString());
    return QDialog::eventFilter(watched, event);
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
    exportTo(dialog.selectedFiles().constFirst());
    return true;
}

void StatisticsWindow::exportTo(const QString& path)
{
    if (!m_view.rules) {
        exportDone(path, tr("Es gibt keine Spiele zu exportieren."));
        return;
    }
    ButtonExport->setEnabled(false);  // one export at a time
    m_store.exportGames(path, m_view.name, *m_view.rules);
}

void StatisticsWindow::exportDone(const QString& path, const QString& problem)
{
    ButtonExport->setEnabled(summary().games > 0);
    if (problem.isEmpty())
        m_messages.showMessage(this, tr("Die Spiele wurden als %1 gespeichert.").arg(QDir::toNativeSeparators(path)),
                               MessageService::Icon::Information);
    else
        m_messages.showMessage(this, tr("Die Spiele konnten nicht exportiert werden: %1").arg(problem),
                               MessageService::Icon::Error);
    emit exported(problem.isEmpty());
}
