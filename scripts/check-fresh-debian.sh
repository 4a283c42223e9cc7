#!/usr/bin/env bash
# Tries the README's two commands as a new user would on a fresh machine: a minimal Debian 12
# (debootstrap minbase) in a chroot, as root, with nothing in the environment but PATH and
# HOME (no locale). It runs `bash scripts/test.sh` on a copy of the committed tree (HEAD),
# with the picture corpus beside it at ../shared/corpus, then starts `bash scripts/run.sh`
# and checks that the main window shows on the display it says it took.
# A developer tool (root, debootstrap and Debian's mirror needed); no test calls it.
#
#   bash scripts/check-fresh-debian.sh [FOLDER]      (FOLDER: /var/tmp/av-fresh-debian)
#
# FOLDER/base keeps the downloaded Debian tree for later runs (delete it for a new download);
# every run works in a new copy of it, FOLDER/root, and leaves its logs in FOLDER.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
top=${1:-/var/tmp/av-fresh-debian}
corpus=${AV_CORPUS_DIR:-$repo/../shared/corpus}
base="$top/base"
root="$top/root"
clean_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root)

[ "$(id -u)" = 0 ] || { echo "run as root (debootstrap, chroot and mounts)" >&2; exit 1; }
[ -d "$corpus/valid" ] || { echo "no picture corpus at $corpus (set AV_CORPUS_DIR)" >&2; exit 1; }
mkdir -p "$top"
top=$(cd "$top" && pwd)
base="$top/base"
root="$top/root"

mounted=()
run_pid=""
cleanup() {
    local i
    set +e
    [ -z "$run_pid" ] || { kill -- -"$run_pid" 2>/dev/null; wait "$run_pid" 2>/dev/null; }
    # Processes the tests may have left inside (a print service, an X server) hold the mounts.
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill "$pid" 2>/dev/null
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
    done
    mounted=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A tree left mounted by an interrupted run must not be deleted through its mounts.
unmount_leftovers() {
    local m
    for m in $(findmnt -rn -o TARGET | grep -F "$root/" | sort -r); do umount -l "$m"; done
}

command -v debootstrap >/dev/null || {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
}
if [ ! -e "$top/base.complete" ]; then
    mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
    mirror=${mirror:-http://deb.debian.org/debian}
    echo "== debootstrap minbase bookworm from $mirror into $base"
    rm -rf --one-file-system "$base"
    debootstrap --variant=minbase bookworm "$base" "$mirror"
    touch "$top/base.complete"
fi

echo "== a fresh copy of the Debian tree in $root"
unmount_leftovers
rm -rf --one-file-system "$root"
cp -a "$base" "$root"
chmod 755 "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/root/album-viewer" "$root/root/shared"
git -C "$repo" archive HEAD | tar -x -C "$root/root/album-viewer"
cp -a "$corpus" "$root/root/shared/corpus"

mount -t proc proc "$root/proc" && mounted+=("$root/proc")
for d in /sys /dev /dev/pts /dev/shm; do
    mkdir -p "$root$d"
    mount --bind "$d" "$root$d" && mounted+=("$root$d")
done

echo "== bash scripts/test.sh (log: $top/test.log)"
test_rc=0
"${clean_env[@]}" chroot "$root" bash -c 'cd /root/album-viewer && bash scripts/test.sh' 2>&1 |
    tee "$top/test.log" || test_rc=$?
echo "== test.sh exit status: $test_rc"

echo "== bash scripts/run.sh (log: $top/run.log)"
"${clean_env[@]}" setsid chroot "$root" bash -c 'cd /root/album-viewer && exec bash scripts/run.sh' \
    >"$top/run.log" 2>&1 &
run_pid=$!
display=""
for _ in $(seq 600); do
    display=$(sed -n 's/^No display: started Xvfb on \(:[0-9]*\) with jwm\.$/\1/p' "$top/run.log")
    [ -n "$display" ] && break
    kill -0 "$run_pid" 2>/dev/null || break
    sleep 0.5
done
run_rc=1
if [ -n "$display" ]; then
    echo "run.sh took display $display"
    for _ in $(seq 120); do
        if "${clean_env[@]}" LC_ALL=C.UTF-8 DISPLAY="$display" chroot "$root" \
            xdotool search --onlyvisible --name '^操作メニュ$' >/dev/null 2>&1; then
            run_rc=0
            break
        fi
        sleep 0.5
    done
    "${clean_env[@]}" DISPLAY="$display" chroot "$root" import -window root /root/run-screen.png &&
        cp "$root/root/run-screen.png" "$top/run-screen.png"
fi
if [ "$run_rc" = 0 ]; then
    echo "== run.sh shows the main window 操作メニュ on $display (screen: $top/run-screen.png)"
else
    echo "== run.sh did not show the main window; its log:"
    cat "$top/run.log"
fi
kill -- -"$run_pid" 2>/dev/null || true
wait "$run_pid" 2>/dev/null || true
run_pid=""

[ "$test_rc" = 0 ] && [ "$run_rc" = 0 ] && echo "== both commands work on a fresh Debian 12" && exit 0
echo "== FAILED: test.sh $test_rc, run.sh $([ "$run_rc" = 0 ] && echo ok || echo 'no window')"
exit 1
