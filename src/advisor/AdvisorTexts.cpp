// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorTexts.h"

#include "core/Categories.h"
#include "core/OptionLists.h"

#include <QLocale>
#include <QStringList>

namespace {

QLocale german()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// One decimal would round a small loss to "0,0"; a loss it is all the same.
QString lossNumber(double cost)
{
    return cost >= 0.05 ? germanPoints(cost) : german().toString(cost, 'g', 1);
}

} // namespace

QString germanPoints(double points)
{
    return german().toString(points, 'f', 1);
}

QString costText(double cost)
{
    if (cost <= 0.0)
        return QStringLiteral("Beste Wahl");
    return QChar(0x2212) + lossNumber(cost) + QStringLiteral(" Punkte");
}

QString categoryName(int category, int diceCount)
{
    if (category >= 0 && category < 6) {
        const std::string_view name = upperName(kAllCategories[std::size_t(category)]);
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    const auto captions = lowerCaptions(diceCount);
    if (category < 6 || category >= 6 + int(captions.size()))
        return QStringLiteral("?");
    const std::string_view caption = captions[std::size_t(category - 6)];
    return QString::fromUtf8(caption.data(), qsizetype(caption.size())).remove(QLatin1Char('&'));
}

QString optionText(const AdvisorOption& option, int diceCount)
{
    if (option.kind == AdvisorOption::Kind::Fill)
        return QStringLiteral("Eintragen: ") + categoryName(option.category, diceCount);
    if (option.keep.empty())
        return QStringLiteral("Behalten: keine");
    QStringList faces;
    for (int face : option.keep)
        faces << QString::number(face);
    return QStringLiteral("Behalten: ") + faces.join(QLatin1Char(' '));
}

QString optionLine(const AdvisorOption& option, int diceCount)
{
    return optionText(option, diceCount) + QStringLiteral(" – erwartet ") + germanPoints(option.expected)
        + QStringLiteral(" Punkte");
}

QString decisionText(const AdvisorDecision& decision, int diceCount)
{
    return QStringLiteral("Zug %1, Wurf %2: %3 statt %4 (%5)")
        .arg(decision.turn)
        .arg(decision.roll)
        .arg(optionText(decision.chosen, diceCount), optionText(decision.best, diceCount), costText(decision.cost));
}

QString decisionNews(const AdvisorDecision& decision, int diceCount)
{
    if (decision.cost <= 0.0)
        return QStringLiteral("Ratgeber: beste Wahl");
    return QStringLiteral("Ratgeber: kostet %1 Punkte, besser wäre: %2")
        .arg(lossNumber(decision.cost), optionText(decision.best, diceCount));
}
