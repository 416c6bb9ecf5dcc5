// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "game/RuleTexts.h"

#include "core/OptionLists.h"

#include <cstdlib>
#include <string>

namespace {

// Every word the rules library can give, so that lupdate sees them; the
// library's own tables stay the one place that decides which is used where.
[[maybe_unused]] const char* const kLibraryWords[] = {
    QT_TRANSLATE_NOOP("RuleTexts", "1er"), QT_TRANSLATE_NOOP("RuleTexts", "2er"),
    QT_TRANSLATE_NOOP("RuleTexts", "3er"), QT_TRANSLATE_NOOP("RuleTexts", "4er"),
    QT_TRANSLATE_NOOP("RuleTexts", "5er"), QT_TRANSLATE_NOOP("RuleTexts", "6er"),
    QT_TRANSLATE_NOOP("RuleTexts", "Dreierpasch"), QT_TRANSLATE_NOOP("RuleTexts", "Viererpasch"),
    QT_TRANSLATE_NOOP("RuleTexts", "Full House"), QT_TRANSLATE_NOOP("RuleTexts", "Kleine Straße"),
    QT_TRANSLATE_NOOP("RuleTexts", "Große Straße"), QT_TRANSLATE_NOOP("RuleTexts", "Quintor"),
    QT_TRANSLATE_NOOP("RuleTexts", "Chance"),
    QT_TRANSLATE_NOOP("RuleTexts", "Einsen"), QT_TRANSLATE_NOOP("RuleTexts", "Zweien"),
    QT_TRANSLATE_NOOP("RuleTexts", "Dreien"), QT_TRANSLATE_NOOP("RuleTexts", "Vieren"),
    QT_TRANSLATE_NOOP("RuleTexts", "Fünfen"), QT_TRANSLATE_NOOP("RuleTexts", "Sechsen"),
    QT_TRANSLATE_NOOP("RuleTexts", "C&hance"), QT_TRANSLATE_NOOP("RuleTexts", "Ch&ance"),
    QT_TRANSLATE_NOOP("RuleTexts", "Chance &25"), QT_TRANSLATE_NOOP("RuleTexts", "Chance &30"),
    QT_TRANSLATE_NOOP("RuleTexts", "Chance &40"), QT_TRANSLATE_NOOP("RuleTexts", "Chance &50"),
    QT_TRANSLATE_NOOP("RuleTexts", "&Pasch"), QT_TRANSLATE_NOOP("RuleTexts", "&Dreierpasch"),
    QT_TRANSLATE_NOOP("RuleTexts", "&Viererpasch"), QT_TRANSLATE_NOOP("RuleTexts", "&Fünferpasch"),
    QT_TRANSLATE_NOOP("RuleTexts", "&Full House"), QT_TRANSLATE_NOOP("RuleTexts", "&Kleine Straße"),
    QT_TRANSLATE_NOOP("RuleTexts", "&Große Straße"), QT_TRANSLATE_NOOP("RuleTexts", "&Quintor"),
    QT_TRANSLATE_NOOP("RuleTexts", "&Chance"),
};

// Looks a German word up under the context "RuleTexts", the same one the table above is marked
// with; under another context the lookup would miss and the German word would be shown. The copy
// into a std::string gives translate the terminating null that a string_view does not promise.
QString translated(std::string_view german)
{
    return german.empty() ? QString() : QCoreApplication::translate("RuleTexts", std::string(german).c_str());
}

} // namespace

QString RuleTexts::label(Category c)
{
    return translated(categoryLabel(c));
}

QString RuleTexts::upperName(Category c)
{
    // The leading :: is needed: without it the name would mean this method itself, not the
    // library's function.
    return translated(::upperName(c));
}

QString RuleTexts::lowerCaption(int diceCount, int lowerIndex)
{
    const auto captions = lowerCaptions(diceCount);
    // lowerCaptions clamps the dice count itself, but the index is checked here: 0 to 6 have a
    // caption, anything else gives an empty string.
    if (lowerIndex < 0 || lowerIndex >= int(captions.size()))
        return QString();
    return translated(captions[std::size_t(lowerIndex)]);
}

QString RuleTexts::result(int a, const QString& nameA, int b, const QString& nameB)
{
    const QString over = tr("Das Spiel ist aus.") + QStringLiteral("\r\n");
    // Only exactly 1 takes the singular; 0 and 2 both use the text with the number.
    const auto points = [](int n) { return n == 1 ? tr("1 Punkt") : tr("%1 Punkte").arg(n); };
    // Both totals: the last entry's announcement told only one of them.
    const QString totals = QStringLiteral("\r\n") + tr("%1: %2, %3: %4.").arg(nameA, points(a), nameB, points(b));
    if (a == b)
        return over + tr("Beide haben gleich viele Punkte.") + totals;
    // Widened before subtracting, since the difference of two far apart int values can overflow an
    // int.
    const long long d = std::llabs(static_cast<long long>(b) - a);
    // Equal totals have returned above, so one side is really ahead. With a = 200 and b = 250, d
    // is 50, firstWins is false and nameB becomes the winner.
    const bool firstWins = a > b;
    const QString& winner = firstWins ? nameA : nameB;
    const QString& loser = firstWins ? nameB : nameA;
    // One pass: a "%" in a player's name is no place marker.
    if (d == 1)
        return over + tr("%1 hat einen Punkt mehr als %2.").arg(winner, loser) + totals;
    // The number is made a string first because the arg overload that fills all places in one pass
    // takes only strings.
    return over + tr("%1 hat %2 Punkte mehr als %3.").arg(winner, QString::number(d), loser) + totals;
}
