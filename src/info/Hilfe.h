// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>
#include <QStringList>

class MessageService;
class ShellService;
class QWidget;

// The help command writes a small HTML page of links, and the two local
// pages it links to, into a folder and hands the page to the browser. Each
// file is written only while it is missing: the player may have edited it,
// and a deleted one comes back. An installed game brings the pages along and
// opens them where they stand. Otherwise the page goes beside the executable
// when a file can be made there, else into the data folder. Nothing that
// goes wrong ends the game: a file that cannot be written and a page the
// desktop cannot open are each told in a message.

// The local pages' file names, as the help page's links name them.
inline constexpr char kRulesPageName[] = "quintor-spielregeln.htm";
inline constexpr char kPerfectPlayPageName[] = "quintor-perfekt.htm";

// The resource folder of the pages in the game's language, ending in "/".
QString helpResourceFolder();
// True when a new file can be made in the folder.
bool folderIsWritable(const QString& folder);
// The folder where an installed game's help pages lie, worked out from the
// folder of its executable (the same under any prefix).
QString installedHelpFolder(const QString& exeDir);
// installedDir when it holds the page pageName and both local pages; the data
// folder when installedDir is there without them (an installed game writes
// nothing into the system's folders, even run by root); otherwise exeDir when
// the page is there already or a new file can be made there, else dataDir.
QString helpPageFolder(const QString& exeDir, const QString& installedDir, const QString& dataDir,
                       const QString& pageName);
// The help page's full path: HelpFileName()'s name in
// helpPageFolder(ExeDir(), installedHelpFolder(ExeDir()), DataDir()).
QString helpPagePath();

// Writes the help page (and its two local pages) once and opens it in the browser.
void ShowHelpPage(const QStringList& lines, ShellService& shell, MessageService& messages, QWidget* owner);
// The same with the page at pagePath; the local pages go into its folder.
void showHelpPageAt(const QString& pagePath, const QStringList& lines, ShellService& shell,
                    MessageService& messages, QWidget* owner);
