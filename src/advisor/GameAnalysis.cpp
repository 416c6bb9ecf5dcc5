// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/GameAnalysis.h"

#include "advisor/AdvisorTexts.h"
#include "advisor/CostChart.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GameAnalysis::GameAnalysis(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GameAnalysis"));
    setWindowTitle(tr("Spielanalyse - Quintor"));
    setModal(false);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("AnalysisSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);
    layout->addWidget(new QLabel(tr("Kosten je Zug (erwartete Punkte):"), this));
    m_chart = new CostChart(this);
    layout->addWidget(m_chart, 1);
    m_costliest = new QLabel(this);
    m_costliest->setObjectName(QStringLiteral("AnalysisCostliest"));
    m_costliest->setTextFormat(Qt::PlainText);
    m_costliest->setWordWrap(true);
    layout->addWidget(m_costliest);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("&Schließen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

void GameAnalysis::setSummary(const GameSummary& summary)
{
    m_shown = summary;
    QStringList lines;
    lines << tr("Dein Ergebnis: %1 Punkte").arg(summary.total);
    lines << tr("Erwartete Kosten Deiner Entscheidungen: %1 Punkte (%2 bewertet)")
                 .arg(pointsText(summary.cost),
                      summary.rated == 1 ? tr("1 Entscheidung")
                                         : tr("%1 Entscheidungen").arg(summary.rated));
    if (summary.perfect)
        lines << tr("Ein perfekter Spieler erzielt unter diesen Regeln im Mittel %1 Punkte.")
                     .arg(pointsText(*summary.perfect));
    else if (summary.perfectComing)
        lines << tr("Der Mittelwert eines perfekten Spielers wird noch berechnet.");
    else
        lines << tr("Den Mittelwert eines perfekten Spielers kann der Ratgeber hier nicht angeben.");
    m_summary->setText(lines.join(QLatin1Char('\n')));
    m_chart->setCosts(std::vector<double>(summary.perTurn.begin(), summary.perTurn.end()),
                      std::vector<int>(summary.ratedPerTurn.begin(), summary.ratedPerTurn.end()));

    QStringList worst;
    for (const AdvisorDecision& d : summary.costliest)
        worst << decisionText(d, summary.diceCount);
    m_costliest->setText(worst.isEmpty()
                             ? tr("Jede bewertete Entscheidung war die beste.")
                             : tr("Die teuersten Entscheidungen:") + QLatin1Char('\n') + worst.join(QLatin1Char('\n')));
}

QString GameAnalysis::summaryText() const
{
    return m_summary->text();
}

QString GameAnalysis::costliestText() const
{
    return m_costliest->text();
}
