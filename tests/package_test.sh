#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, starts the installed
# program for a few seconds, and removes the package again.
# Arguments: the build folder, the program's version, the icon sizes.
set -euo pipefail
build=$1
version=$2
shift 2
icon_sizes=("$@")

rm -f "$build"/zarion_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/zarion_"${version}"_*.deb)
test -f "${debs[0]}"
deb=${debs[0]}

fields=$(dpkg-deb -f "$deb" Package Version Architecture Depends Recommends)
echo "$fields"
grep -qx "Version: $version" <<<"$fields"
grep -q '^Recommends:.*fonts-liberation' <<<"$fields"
grep -q '^Depends:.*libqt6widgets6' <<<"$fields"
contents=$(dpkg-deb -c "$deb")
files=(./usr/bin/zarion ./usr/share/applications/ru.zarion.Zarion.desktop
       ./usr/share/metainfo/ru.zarion.Zarion.metainfo.xml
       ./usr/share/icons/hicolor/scalable/apps/ru.zarion.Zarion.svg
       ./usr/share/doc/zarion/copyright)
for size in "${icon_sizes[@]}"; do
  files+=("./usr/share/icons/hicolor/${size}x${size}/apps/ru.zarion.Zarion.png")
done
for f in "${files[@]}"; do
  grep -q " $f\$" <<<"$contents" || { echo "missing from the package: $f"; exit 1; }
done

if [ "$(id -u)" -ne 0 ]; then
  echo "installing the package needs root; skipped"
  exit 77
fi
# Another apt at work on the machine holds its lock for a while: wait for it.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300)
trap '"${apt[@]}" remove zarion >/dev/null 2>&1 || true' EXIT
(cd "$build" && "${apt[@]}" install "$deb" >/dev/null)
test -x /usr/bin/zarion
desktop-file-validate /usr/share/applications/ru.zarion.Zarion.desktop
appstreamcli validate --no-net /usr/share/metainfo/ru.zarion.Zarion.metainfo.xml >/dev/null

# The program must still be running after a few seconds: timeout ends it (124).
set +e
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/zarion
rc=$?
set -e
if [ $rc -ne 124 ]; then
  echo "the installed program ended by itself with status $rc"
  exit 1
fi

"${apt[@]}" remove zarion >/dev/null
trap - EXIT
if dpkg-query -W -f='${Status}' zarion 2>/dev/null | grep -q "install ok installed"; then
  echo "the package is still installed"
  exit 1
fi
echo "package installed, started and removed"
