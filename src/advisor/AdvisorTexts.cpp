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

} // namespace

QString GermanPoints(double points)
{
    return german().toString(points, 'f', 1);
}

QString CostText(double cost)
{
    if (cost <= 0.0)
        return QStringLiteral("Beste Wahl");
    // One decimal would round a small loss to "0,0"; a loss it is all the same.
    const QString number = cost >= 0.05 ? GermanPoints(cost) : german().toString(cost, 'g', 1);
    return QChar(0x2212) + number + QStringLiteral(" Punkte");
}

QString CategoryName(int category, int diceCount)
{
    if (category >= 0 && category < 6) {
        const std::string_view name = UpperName(AllCategories[std::size_t(category)]);
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    const auto captions = LowerCaptions(diceCount);
    if (category < 6 || category >= 6 + int(captions.size()))
        return QStringLiteral("?");
    const std::string_view caption = captions[std::size_t(category - 6)];
    return QString::fromUtf8(caption.data(), qsizetype(caption.size())).remove(QLatin1Char('&'));
}

QString OptionText(const AdvisorOption& option, int diceCount)
{
    if (option.kind == AdvisorOption::Kind::Fill)
        return QStringLiteral("Eintragen: ") + CategoryName(option.category, diceCount);
    if (option.keep.empty())
        return QStringLiteral("Behalten: keine");
    QStringList faces;
    for (int face : option.keep)
        faces << QString::number(face);
    return QStringLiteral("Behalten: ") + faces.join(QLatin1Char(' '));
}

QString OptionLine(const AdvisorOption& option, int diceCount)
{
    return OptionText(option, diceCount) + QStringLiteral(" – erwartet ") + GermanPoints(option.expected)
        + QStringLiteral(" Punkte");
}

QString DecisionText(const AdvisorDecision& decision, int diceCount)
{
    return QStringLiteral("Zug %1, Wurf %2: %3 statt %4 (%5)")
        .arg(decision.turn)
        .arg(decision.roll)
        .arg(OptionText(decision.chosen, diceCount), OptionText(decision.best, diceCount), CostText(decision.cost));
}
