// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

// What the game asks of the operating system about the user.
namespace Environment {

// The user's folder for application data: the variable "AppData" when it is
// set, else the XDG data folder ($XDG_DATA_HOME, else ~/.local/share), which
// is created when missing, as such a folder always exists for a user.
QString appDataFolder();

// The full name of the user account: the passwd comment field up to its
// first comma; empty when there is none.
QString registeredOwner();

} // namespace Environment
