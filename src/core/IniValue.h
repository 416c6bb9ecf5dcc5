// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <string_view>

// An integer as the settings file holds it: decimal, or hexadecimal after
// "0x" or "0X", with an optional sign. Any other text gives the fallback.
[[nodiscard]] int parseIniInt(std::string_view text, int fallback);
