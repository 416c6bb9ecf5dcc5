// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

// A save killed before its rename leaves its temporary file "<name>.XXXXXX"
// (six letters or digits) beside the file for ever. Removes those of
// `filePath` that are regular files older than a minute: a younger one may
// belong to a second game saving right now. Links, folders, fifos and other
// names stay.
void removeSaveLeftovers(const QString& filePath);
