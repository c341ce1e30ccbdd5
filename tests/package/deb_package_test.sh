#!/usr/bin/env bash
# cpack -G DEB makes kestrane_<version>_amd64.deb with its dependencies, the
# program folder, both programs on the PATH, the desktop entry, the AppStream
# file, the icons and the manual pages; unpacked into a scratch root with
# dpkg -x, the orrery paints a picture from there.
# Usage: deb_package_test.sh BUILD_DIR CPACK SCRATCH VERSION
set -euo pipefail
build=$1 cpack=$2 scratch=$3 version=$4
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (Debian packages dpkg, dpkg-dev)"
    exit 77
  fi
done
rm -rf "$scratch"
mkdir -p "$scratch/home"
# zstd rather than xz: the test build's programs are large, and the test must stay quick.
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=zstd \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
deb="$scratch/out/kestrane_${version}_amd64.deb"
[ -f "$deb" ] || { echo "no $deb:"; ls "$scratch/out"; exit 1; }

fail() { echo "$*"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libsqlite3 libpng16 fonts-liberation2; do
  grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/orrery ./usr/bin/elemimport ./usr/lib/kestrane/orrery ./usr/lib/kestrane/elemimport \
            ./usr/lib/kestrane/template.sky "./usr/lib/kestrane/MPC (10000).db" ./usr/lib/kestrane/mpcorb.imd \
            ./usr/lib/kestrane/kestrane.installed \
            ./usr/share/applications/kestrane.desktop ./usr/share/metainfo/org.kestrane.Kestrane.metainfo.xml \
            ./usr/share/man/man1/orrery.1.gz ./usr/share/man/man1/elemimport.1.gz \
            ./usr/share/icons/hicolor/16x16/apps/kestrane.png ./usr/share/icons/hicolor/48x48/apps/kestrane.png \
            ./usr/share/icons/hicolor/256x256/apps/kestrane.png; do
  grep -qF " $file" <<<"$contents" || fail "the package lacks $file"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
grep -qx 'Exec=/usr/bin/orrery %f' "$root/usr/share/applications/kestrane.desktop" ||
  fail "the desktop entry does not start /usr/bin/orrery"
# The programs run from the unpacked root; what they write goes to a scratch home.
HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/orrery" --render "$scratch/picture.png" --jd 2451545 --size 64
[ -s "$scratch/picture.png" ] || fail "orrery --render made no picture"
# Whoever runs it, the program folder stays as the package made it.
extra=$(ls "$root/usr/lib/kestrane" | grep -vxE 'orrery|elemimport|template.sky|MPC \(10000\)\.db|mpcorb.imd|mpcorb-sample.dat|kestrane.installed' || true)
[ -z "$extra" ] || fail "the program wrote into its installed folder: $extra"
[ "$(head -c 8 "$scratch/picture.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the picture is no PNG"
HOME="$scratch/home" "$root/usr/bin/elemimport" --help | grep -q -- --run || fail "elemimport --help"
echo "kestrane_${version}_amd64.deb unpacks and its orrery paints a picture"
rm -rf "$scratch"
