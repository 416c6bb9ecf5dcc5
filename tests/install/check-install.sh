#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Quintor developers
#
# Installs the build into a staging folder and checks the installed layout,
# the desktop entry and the AppStream metadata; then starts the installed game
# (quintor --check-start) through its link on the PATH from a read-only copy
# with a fresh home: it must load its engine library, put the engine's table
# into the per-user cache and its settings into the per-user data folder, and
# write nothing beside itself. F1 in the installed game must open its
# installed help page. The command's folder is the build's
# CMAKE_INSTALL_BINDIR: bin, or games for the Debian package.
# Usage: check-install.sh BUILD_DIR
set -u
build=$1
id=org.example.quintor
export bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$bindir" ] || { echo "FAIL: no CMAKE_INSTALL_BINDIR in $build/CMakeCache.txt"; exit 1; }
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

# Every installed file, and nothing else: a file missing or left over shows.
expected=$(LC_ALL=C sort <<EOF
usr/$bindir/quintor
usr/libexec/quintor/QuintorDLL.so
usr/libexec/quintor/quintor
usr/share/applications/$id.desktop
usr/share/doc/quintor/changelog.gz
usr/share/doc/quintor/copyright
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man6/quintor.6.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/quintor/en/quintor-perfekt.htm
usr/share/quintor/en/quintor-spielregeln.htm
usr/share/quintor/en/quintor.htm
usr/share/quintor/quintor-perfekt.htm
usr/share/quintor/quintor-spielregeln.htm
usr/share/quintor/quintor.htm
EOF
)
actual=$(cd "$stage" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$actual"))"
[ "$(readlink "$stage/usr/$bindir/quintor")" = ../libexec/quintor/quintor ] \
    || fail "usr/$bindir/quintor is no relative link to ../libexec/quintor/quintor"
[ -x "$stage/usr/libexec/quintor/quintor" ] || fail "the game is not executable"
strange=$(cd "$stage" && find . -type d ! -perm 755 -o -type f ! -perm 644 ! -path ./usr/libexec/quintor/quintor)
[ -z "$strange" ] || fail "modes other than 755 for folders and 644 for files: $strange"

desktop-file-validate "$stage/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
# The tree as a whole: the metadata and the desktop entry it launches.
appstreamcli validate-tree --no-net --pedantic "$stage" >"$work/as.log" 2>&1 \
    || fail "appstreamcli validate: $(cat "$work/as.log")"
grep -qx "Icon=$id" "$stage/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# runs GAME_ROOT HOME CMD...: the game with nothing of this machine's user.
in_fresh_home() {
    local root=$1 home=$2
    shift 2
    mkdir -p "$home/run" && chmod 700 "$home/run"
    env -u AppData -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u QUINTOR_RESTGEWINN \
        HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen LANGUAGE=de \
        PATH="$root/usr/$bindir:$PATH" timeout 300 "$@"
}

# A read-only copy. Permission bits stop no root: there a read-only bind
# mount of its own (a mount namespace) does; the listing below holds either way.
ro=$work/ro
cp -a "$stage" "$ro"
chmod -R a-w "$ro"
listing() { (cd "$1" && find . -printf '%p %y %s %T@ %l\n' | LC_ALL=C sort); }
before=$(listing "$ro")
run_read_only=(in_fresh_home "$ro" "$work/home")
if [ "$(id -u)" -eq 0 ]; then
    if unshare -m --propagation private true 2>/dev/null; then
        run_read_only=(unshare -m --propagation private bash -c \
            'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && "$@"' \
            "$ro" in_fresh_home "$ro" "$work/home")
        export -f in_fresh_home
    else
        echo "note: no mount namespace for root; only the listing shows writes"
    fi
fi
"${run_read_only[@]}" quintor --check-start >"$work/run.log" 2>&1
status=$?
[ $status -eq 0 ] || fail "the installed game's start check ended with $status: $(cat "$work/run.log")"
[ "$before" = "$(listing "$ro")" ] || fail "the game wrote beside itself:
$(diff <(echo "$before") <(listing "$ro"))"
[ -s "$work/home/.cache/quintor/restgewinn.bin" ] || fail "no engine table in the per-user cache"
data=.local/share/Morvenak/quintor
[ -s "$work/home/$data/quintor.ini" ] || fail "no settings in the per-user data folder"

# F1 in the installed game under Xvfb: a stand-in xdg-open on the PATH notes
# the address the game hands to the desktop. The copies can be written, as
# root can write /usr, and still the game writes nothing into them: complete
# pages are opened where they are installed, and with a page gone all of them
# go to the data folder. The home has the engine's table, so no question
# comes first.
desktop=$work/desktop
mkdir -p "$desktop"
printf '#!/bin/sh\necho "$1" >"%s/opened"\n' "$desktop" >"$desktop/xdg-open"
chmod +x "$desktop/xdg-open"
press_f1='quintor & game=$!
    timeout 60 xdotool search --sync --onlyvisible --name " - Quintor$" windowfocus --sync key F1
    for _ in $(seq 300); do [ -s "$0/opened" ] && break; sleep 0.1; done
    kill $game'
for gone in "" quintor-spielregeln.htm; do
    copy=$work/f1-${gone:-complete}
    cp -a "$stage" "$copy"
    [ -z "$gone" ] || rm "$copy/usr/share/quintor/$gone"
    home=$work/home-f1-${gone:-complete}
    cp -a "$work/home" "$home"
    before=$(listing "$copy")
    rm -f "$desktop/opened"
    PATH="$desktop:$PATH" in_fresh_home "$copy" "$home" env QT_QPA_PLATFORM=xcb \
        xvfb-run -a bash -c "$press_f1" "$desktop" >"$work/f1.log" 2>&1
    if [ -z "$gone" ]; then
        page=$copy/usr/share/quintor/quintor.htm
        [ -z "$(find "$home/$data" -name '*.htm')" ] || fail "F1 wrote help pages though they are installed"
    else
        page=$home/$data/quintor.htm
        for name in quintor.htm quintor-spielregeln.htm quintor-perfekt.htm; do
            [ -s "$home/$data/$name" ] || fail "F1 with $gone gone did not write $name into the data folder"
        done
    fi
    opened=$(cat "$desktop/opened" 2>/dev/null)
    [ "$opened" = "file://$page" ] \
        || fail "F1 with ${gone:-no page} gone opened '$opened', not $page: $(cat "$work/f1.log")"
    [ "$before" = "$(listing "$copy")" ] || fail "F1 with ${gone:-no page} gone wrote beside the game:
$(diff <(echo "$before") <(listing "$copy"))"
done

# The English game opens the installed English page.
home=$work/home-f1-en
cp -a "$work/home" "$home"
rm -f "$desktop/opened"
PATH="$desktop:$PATH" in_fresh_home "$stage" "$home" env QT_QPA_PLATFORM=xcb LANGUAGE=en \
    xvfb-run -a bash -c "$press_f1" "$desktop" >"$work/f1.log" 2>&1
opened=$(cat "$desktop/opened" 2>/dev/null)
[ "$opened" = "file://$stage/usr/share/quintor/en/quintor.htm" ] \
    || fail "F1 in English opened '$opened': $(cat "$work/f1.log")"

# --version and --help answer on a terminal without any display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/usr/$bindir/quintor" --version 2>&1)
[ "$version" = "Quintor 1.1" ] || fail "quintor --version without a display: $version"

# Without a whole library the check says which file it could not load, and
# fails: it neither dies in the loader on a cut file nor waits on a fifo.
for damage in missing cut fifo; do
    broken=$work/broken-$damage
    cp -a "$stage" "$broken"
    lib=$broken/usr/libexec/quintor/QuintorDLL.so
    case $damage in
    missing) rm "$lib" ;;
    cut) truncate -s 20000 "$lib" ;;
    fifo) rm "$lib" && mkfifo "$lib" ;;
    esac
    in_fresh_home "$broken" "$work/home-$damage" quintor --check-start >"$work/broken.log" 2>&1
    status=$?
    [ $status -eq 1 ] || fail "a start check with the library $damage ended with $status"
    grep -q "DLL konnte nicht geladen werden: $lib" "$work/broken.log" \
        || fail "a start check with the library $damage does not name it: $(cat "$work/broken.log")"
done

[ $failed -eq 0 ] && echo "installed layout and start check: ok"
exit $failed
