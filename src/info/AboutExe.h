// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QString>

class MessageService;
class ShellService;
class QWidget;

// The game's addresses on the web and for mail.
inline constexpr char kHomePageAddress[] = "https://quintor.example.org/";
inline constexpr char kMailAddress[] = "quintor@example.org";
inline constexpr char kPerfectGamePageAddress[] = "https://quintor.example.org/perfektes-spiel/";

// Open a new mail to kMailAddress, or a web address, in the user's programs.
// When the desktop cannot do it, a message over owner tells the target and
// the desktop's code; nothing else happens.
void OpenMail(ShellService& shell, MessageService& messages, QWidget* owner);
void OpenWebAddress(ShellService& shell, MessageService& messages, QWidget* owner, const QString& address);
