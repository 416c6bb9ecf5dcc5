# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers

# The installed layout, one for every prefix and DESTDIR:
#   <bindir>/quintor -> ../libexec/quintor/quintor  the command: bindir is bin,
#                                                   games for the Debian package
#   libexec/quintor/quintor, QuintorDLL.so          the game finds its library
#                                                   beside the real executable
#   share/quintor/*.htm                             the help pages F1 opens
#   share/{applications,metainfo,icons,man,doc}
# Included before the game's sources: the game is compiled with the way from
# its folder to its help pages.
include(GNUInstallDirs)

# The game's own folder: a program that no one calls by its path (FHS 3.0)
# and its private library, which no other program links, so it stays out of
# the linker's folders (and CPack adds no ldconfig calls for it).
set(QUINTOR_INSTALL_PKGDIR ${CMAKE_INSTALL_LIBEXECDIR}/quintor)
# Read by the game, so not under doc/, which may be left out (Debian Policy 12.3).
set(QUINTOR_INSTALL_HELPDIR ${CMAKE_INSTALL_DATADIR}/quintor)

# Relative, so a tree moved to another prefix or staged under DESTDIR finds
# its pages all the same.
file(RELATIVE_PATH QUINTOR_HELP_FROM_EXE
    ${CMAKE_INSTALL_FULL_LIBEXECDIR}/quintor ${CMAKE_INSTALL_FULL_DATADIR}/quintor)
