// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

// Where the game finds its files. ExeDir, DataDir and HelpFileName are worked
// out on first use and kept for the rest of the run.

bool directoryExists(const QString& path);   // a file of that name does not count
QString ExeDir();                            // ends in "/"
QString ExeBaseName(const QString& path);    // file name without its extension
QString JoinPath(const QString& directory, const QString& name);

// The per-user data folder, created on first use: AppData/Morvenak/<exe base
// name>; when the maker's folder cannot be made, <exe dir>/home/<base name>;
// when AppData is no folder, <exe dir>/home; at last the exe dir itself.
QString DataDir();
// The steps of DataDir for given inputs, without the cache.
QString findDataDir(const QString& appData, const QString& exeDir, const QString& exeBaseName);

QString SettingsFileName();
// The settings file's name rule on an executable's file name as the game has
// always spelt it (with ".exe"): the last three characters become "ini", and
// names of four characters or fewer give "config.ini".
QString settingsFileNameFor(const QString& exeFileName);

QString HelpFileName();

enum class RegistryRoot { LocalMachine };
// The system's description of its owner. Of the values the game reads, only
// "RegisteredOwner" under "Software\Microsoft\Windows\CurrentVersion" has a
// counterpart here, the account's full name; other keys cannot be opened and
// give the fallback, other values of that key are empty.
QString ReadRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName,
                           const QString& fallback);

// Empties the caches, as at the start of a run.
void resetPathCaches();
