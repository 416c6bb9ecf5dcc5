// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "core/OptionLists.h"

#include <algorithm>

int bonusThresholdIndex(int threshold)
{
    const auto* it = std::find(BonusThresholds.begin(), BonusThresholds.end(), threshold);
    return it == BonusThresholds.end() ? -1 : int(it - BonusThresholds.begin());
}

std::span<const std::string_view, 7> lowerCaptions(int diceCount)
{
    using Row = std::array<std::string_view, 7>;
    static constexpr std::array<Row, 6> captions = {{
        {"C&hance", "Ch&ance", "Chance &25", "Chance &30", "Chance &40", "Chance &50", "&Chance"},
        {"C&hance", "Ch&ance", "Chance &25", "Chance &30", "&Große Straße", "&Quintor", "&Chance"},
        {"C&hance", "&Pasch", "&Full House", "&Kleine Straße", "&Große Straße", "&Quintor", "&Chance"},
        {"&Pasch", "&Dreierpasch", "&Full House", "&Kleine Straße", "&Große Straße", "&Quintor", "&Chance"},
        {"&Dreierpasch", "&Viererpasch", "&Full House", "&Kleine Straße", "&Große Straße", "&Quintor", "&Chance"},
        {"&Viererpasch", "&Fünferpasch", "&Full House", "&Kleine Straße", "&Große Straße", "&Quintor", "&Chance"},
    }};
    return captions[std::clamp(diceCount, 1, 6) - 1];
}
