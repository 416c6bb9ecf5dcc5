// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorTexts.h"

#include "core/Categories.h"
#include "game/RuleTexts.h"
#include "platform/Language.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

struct AdvisorTexts {
    Q_DECLARE_TR_FUNCTIONS(AdvisorTexts)
};

// One decimal would round a small loss to "0,0"; a loss it is all the same.
QString lossNumber(double cost)
{
    return cost >= 0.05 ? pointsText(cost) : gameLocale().toString(cost, 'g', 1);
}

QString facesText(const std::vector<int>& keep)
{
    QStringList faces;
    for (int face : keep)
        faces << QString::number(face);
    return faces.join(QLatin1Char(' '));
}

} // namespace

QString pointsText(double points)
{
    return gameLocale().toString(points, 'f', 1);
}

QString costText(double cost)
{
    if (cost <= 0.0)
        return AdvisorTexts::tr("Beste Wahl");
    return AdvisorTexts::tr("%1 Punkte").arg(QChar(0x2212) + lossNumber(cost));
}

QString categoryName(int category, int diceCount)
{
    if (category >= 0 && category < 6)
        return RuleTexts::upperName(kAllCategories[std::size_t(category)]);
    const QString caption = category < 6 ? QString() : RuleTexts::lowerCaption(diceCount, category - 6);
    return caption.isEmpty() ? QStringLiteral("?") : QString(caption).remove(QLatin1Char('&'));
}

QString optionText(const AdvisorOption& option, int diceCount)
{
    if (option.kind == AdvisorOption::Kind::Fill)
        return AdvisorTexts::tr("Eintragen: %1").arg(categoryName(option.category, diceCount));
    if (option.keep.empty())
        return AdvisorTexts::tr("Behalten: keine");
    return AdvisorTexts::tr("Behalten: %1").arg(facesText(option.keep));
}

QString optionLine(const AdvisorOption& option, int diceCount)
{
    return AdvisorTexts::tr("%1 – erwartet %2 Punkte")
        .arg(optionText(option, diceCount), pointsText(option.expected));
}

QString decisionText(const AdvisorDecision& decision, int diceCount)
{
    return AdvisorTexts::tr("Zug %1, Wurf %2: %3 statt %4 (%5)")
        .arg(QString::number(decision.turn), QString::number(decision.roll), optionText(decision.chosen, diceCount),
             optionText(decision.best, diceCount), costText(decision.cost));
}

QString decisionNews(const AdvisorDecision& decision, int diceCount)
{
    if (decision.cost <= 0.0)
        return AdvisorTexts::tr("Ratgeber: beste Wahl");
    return AdvisorTexts::tr("Ratgeber: kostet %1 Punkte, besser wäre: %2")
        .arg(lossNumber(decision.cost), optionText(decision.best, diceCount));
}

QString bestNews(const AdvisorOption& option, int diceCount)
{
    QString choice;
    if (option.kind == AdvisorOption::Kind::Fill) {
        choice = AdvisorTexts::tr("eintragen %1").arg(categoryName(option.category, diceCount));
    } else if (option.keep.empty()) {
        choice = AdvisorTexts::tr("alle neu würfeln");
    } else {
        choice = AdvisorTexts::tr("behalten %1").arg(facesText(option.keep));
    }
    return AdvisorTexts::tr("Am besten: %1, erwartet %2").arg(choice, pointsText(option.expected));
}
