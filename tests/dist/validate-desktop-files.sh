#!/usr/bin/env bash
# Validates the desktop entry, the AppStream metainfo and the MIME type with
# the freedesktop tools, each where it is installed; checks that the MIME
# type's magic recognises a data file the program wrote and that the metainfo
# names the cables of the udev rule.
# Usage: validate-desktop-files.sh DIST_DIR DATA_FILE
set -euo pipefail
dist=$1
datafile=$2
ran=0

# Software centres offer the program for the cables the udev rule knows.
while read -r vendor product; do
    modalias="usb:v${vendor^^}p${product^^}d*"
    if ! grep -qF "<modalias>$modalias</modalias>" "$dist/org.qn7415.kx40.metainfo.xml"; then
        echo "the metainfo does not provide $modalias of the udev rule" >&2
        exit 1
    fi
done < <(sed -n 's/.*idVendor}=="\([0-9a-f]*\)", ATTRS{idProduct}=="\([0-9a-f]*\)".*/\1 \2/p' \
    "$dist/60-kx40-cables.rules")

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$dist/org.qn7415.kx40.desktop"
    ran=1
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$dist/org.qn7415.kx40.metainfo.xml"
    ran=1
fi
if command -v xmllint >/dev/null; then
    xmllint --noout "$dist/kx40-mime.xml" "$dist/org.qn7415.kx40.metainfo.xml"
    # The magic is the start of a real data file.
    magic=$(xmllint --xpath 'string(//*[local-name()="match"]/@value)' "$dist/kx40-mime.xml")
    start=$(head -c "${#magic}" "$datafile")
    if [[ -z $magic || $start != "$magic" ]]; then
        echo "the MIME magic \"$magic\" does not match the start of $datafile (\"$start\")" >&2
        exit 1
    fi
    ran=1
fi
if command -v update-mime-database >/dev/null; then
    db=$(mktemp -d)
    trap 'rm -rf "$db"' EXIT
    mkdir -p "$db/mime/packages"
    cp "$dist/kx40-mime.xml" "$db/mime/packages/kx40.xml"
    out=$(XDG_DATA_DIRS=$db XDG_DATA_HOME=$db update-mime-database "$db/mime" 2>&1)
    if [[ -n $out ]]; then
        echo "update-mime-database: $out" >&2
        exit 1
    fi
    grep -qx '50:application/x-kx40-data:\*\.dat' "$db/mime/globs2"
    grep -q 'application/x-kx40-data' "$db/mime/magic"
    ran=1
fi
if ((ran == 0)); then
    echo "no validator installed"
    exit 77
fi
