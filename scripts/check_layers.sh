#!/usr/bin/env bash
# Fails when an include points up or sideways between the layers:
#   rtl        only rtl, no Qt
#   formstream only rtl and formstream, no Qt
#   vcl        nothing of mainwindow/ or startup/
#   mainwindow, startup  no Qt header
# Includes of our own are rooted ("rtl/...", "vcl/...", "mainwindow/..."); a quoted include
# that names no layer is refused too, since it hides where the header lives.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
check() {  # <folder> <allowed quoted roots, |-separated> <qt allowed: yes|no>
  local folder=$1 allowed=$2 qt=$3 file line
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      local number=${line%%:*} text=${line#*:}
      if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        local target=${BASH_REMATCH[1]}
        if ! [[ $target =~ ^($allowed)/ ]]; then
          echo "$file:$number: \"$target\" is not allowed in $folder (allowed: $allowed)"
          status=1
        fi
      elif [[ $qt == no && $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*(/[^>]*)?)\> ]]; then
        echo "$file:$number: <${BASH_REMATCH[1]}> is a Qt header, not allowed in $folder"
        status=1
      fi
    done < <(grep -n '#[[:space:]]*include' "$file" || true)
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
}

check platform/rtl 'rtl' no
check platform/formstream 'rtl|formstream' no
check platform/vcl 'rtl|formstream|vcl' yes
check mainwindow 'rtl|vcl|mainwindow' no
check startup 'rtl|vcl|mainwindow|startup|resources' no

[[ $status == 0 ]] && echo "layers: every include points down"
exit $status
