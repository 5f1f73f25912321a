#!/usr/bin/env bash
# usage: manual_pages_test.sh PALLET_REPORT PALLET_REPORT_PAGE PALLET_HOST PALLET_HOST_PAGE
# The manual pages keep up with the programs: every command that pallet-report lists has its entry
# in pallet-report(1), every option that a command's --help or pallet-host --help shows is
# described in its page, and man renders both pages without a warning.
set -euo pipefail
tool=$1
tool_page=$2
host=$3
host_page=$4
missing=0

# The option names (-p, --db) at the start of the lines of a usage text.
options() {
  grep -oE '^  (-[a-zA-Z], )?--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*$'
}

# Fails unless the page's text, with roff's \- read as -, holds each option given.
described() {
  local page=$1 what=$2
  shift 2
  local text
  text=$(sed 's/\\-/-/g' "$page")
  for option in "$@"; do
    if ! grep -qF -- "$option" <<<"$text"; then
      echo "$(basename "$page") does not describe $option of $what" >&2
      missing=1
    fi
  done
}

commands=$(env -u DISPLAY "$tool" --help | sed -n 's/^commands: //p')
[ -n "$commands" ] || { echo "pallet-report --help lists no commands" >&2; exit 1; }
for command in $commands; do
  grep -qx ".B $command" "$tool_page" || { echo "pallet-report(1) has no entry for $command" >&2; missing=1; }
  mapfile -t names < <(env -u DISPLAY "$tool" "$command" --help | options)
  described "$tool_page" "pallet-report $command" "${names[@]}"
done
described "$tool_page" pallet-report --version
# Qt's own --help-all is left to Qt.
mapfile -t names < <(env -u DISPLAY -u QT_QPA_PLATFORM "$host" --help | options | grep -vx -- --help-all)
described "$host_page" pallet-host "${names[@]}"

for page in "$tool_page" "$host_page"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "man warns of $(basename "$page"): $warnings" >&2; missing=1; }
done
exit "$missing"
