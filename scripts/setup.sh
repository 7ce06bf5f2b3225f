#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# only those that are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-serialport-dev libgtest-dev libgmock-dev
          fonts-wqy-microhei qt6-translations-l10n xvfb xauth poppler-utils clang-format clang libclang-rt-14-dev
          # the Debian package and the checks of its files
          dpkg-dev file lintian appstream desktop-file-utils libxml2-utils shared-mime-info
          bash-completion)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
