#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing, and
# generates the decimal-comma locale the number-format tests run under.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config libwxgtk3.2-dev libgtk-3-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth openbox xdotool x11-utils ccache fonts-liberation2 libsodium-dev
          libexpat1-dev libglib2.0-dev poppler-utils locales imagemagick libxtst-dev)
# One query for all of them: a start with nothing missing stays quick.
installed=$( (dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true) | awk '/install ok installed/ {print $1}')
missing=()
for p in "${packages[@]}"; do
  grep -qx "$p" <<<"$installed" || missing+=("$p")
done
has_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
[ ${#missing[@]} -eq 0 ] && has_locale && exit 0
if [ "$(id -u)" -ne 0 ]; then
  # The locale only serves one test, which is skipped without it.
  has_locale || echo "Missing locale (only a number-format test needs it). Generate it with:
  sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8"
  [ ${#missing[@]} -eq 0 ] && exit 0
  echo "Missing packages. Install them with:
  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
has_locale || localedef -i de_DE -f UTF-8 de_DE.UTF-8
