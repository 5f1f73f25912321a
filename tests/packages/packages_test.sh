#!/usr/bin/env bash
# usage: packages_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
# Packs BUILD_DIR with scripts/package --built, then checks the packages as an administrator gets
# them: lintian finds no error, every dependency names a package this machine has, and unpacked
# into a scratch root (removed at the end) the programs print the version the packages carry,
# make a demo database and render its report to a PDF that qpdf accepts and whose producer names
# that version, the demo host loads the packaged library, man finds both manual pages and the
# desktop entry is valid.
set -euo pipefail
top=$1
build=$2
work=$3
fail() {
  echo "packages_test: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
root="$work/root"
trap 'rm -rf "$root"' EXIT

debs="$work/debs"
BUILD_DIR="$build" "$top/scripts/package" --built "$debs" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "scripts/package failed"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
major=${version%%.*}
packages=("libpalletdb$major" "libpalletreport$major" pallet-report pallet-host)
for package in "${packages[@]}"; do
  deb="$debs/${package}_${version}_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || fail "no $deb"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not of version $version"
  echo "$package: $(stat -c %s "$deb") bytes; Depends: $(dpkg-deb -f "$deb" Depends)"
  # What a package depends on, apart from the packages built here, is a package this machine has.
  depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -v -E "^ *($(
    IFS='|'
    echo "${packages[*]}"
  ))( |$)" | paste -sd, -)
  dpkg-checkbuilddeps -d "$depends" /dev/null || fail "$package depends on what is not installed"
  dpkg -x "$deb" "$root"
done

echo "lintian:"
lintian --fail-on error --display-info "$debs"/*.changes 2>&1 || fail "lintian reports an error"

# The libraries' sonames carry the major version that names their packages, and their files the
# whole version.
for library in libpalletdb libpalletreport; do
  file=$(find "$root/usr/lib" -name "$library.so.$version")
  [ -n "$file" ] || fail "no $library.so.$version in the packages"
  soname=$(objdump -p "$file" | sed -n 's/^ *SONAME *//p')
  [ "$soname" = "$library.so.$major" ] || fail "$library's soname is $soname, not $library.so.$major"
done

# The programs run from the root without a display, taking our libraries from the root.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH)
for program in pallet-report pallet-host; do
  printed=$("${headless[@]}" "$root/usr/bin/$program" --version)
  [ "$printed" = "$program $version" ] || fail "$program --version prints \"$printed\""
  # Read whole before it is matched: grep -q leaving a pipe early would fail ldd with SIGPIPE.
  libraries=$(ldd "$root/usr/bin/$program")
  [[ "$libraries" == *"libpalletdb.so.$major => $root/"* ]] ||
    fail "$program does not take libpalletdb from the packages: $libraries"
done
"${headless[@]}" "$root/usr/bin/pallet-report" demo-db --out "$work/demo.sqlite" --boxes 300
"${headless[@]}" "$root/usr/bin/pallet-report" render --db "$work/demo.sqlite" --pdf "$work/report.pdf"
qpdf --check "$work/report.pdf" >/dev/null || fail "qpdf --check refuses the packaged render's PDF"
producer=$(pdfinfo "$work/report.pdf" | sed -n 's/^Producer: *//p')
[[ " $producer " == *" $version "* ]] || fail "the PDF's producer \"$producer\" is not of $version"
loaded=$("${headless[@]}" QT_QPA_PLATFORM=offscreen LD_DEBUG=libs "$root/usr/bin/pallet-host" \
  --db "$work/demo.sqlite" --snapshot-dir "$work/pictures" 2>&1 >/dev/null |
  grep "calling init: .*libpalletreport" || true)
[[ "$loaded" == *"calling init: $root/"* ]] ||
  fail "pallet-host did not load libpalletreport from the packages: $loaded"
[ -f "$work/pictures/report.png" ] || fail "the packaged pallet-host showed no report window"

for page in pallet-report pallet-host; do
  found=$(MANPATH="$root/usr/share/man" man -w "$page") || fail "man finds no page $page"
  [ "$found" = "$root/usr/share/man/man1/$page.1.gz" ] || fail "man finds $page at $found"
done

entry="$root/usr/share/applications/pallet-host.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx "Name=Relatório de Pallets e Produção (demonstração)" "$entry" ||
  fail "$entry names the host otherwise"
grep -qx "Exec=pallet-host" "$entry" || fail "$entry starts something else than pallet-host"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/pallet-host.svg" ] || fail "no icon"
echo "packages_test: the packages of $version install and run"
