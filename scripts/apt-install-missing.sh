# Sourced by the set-up scripts. install_missing PACKAGE... installs, with
# apt-get, only the packages that are not installed yet, and calls
# apt-get update only when something is missing.
install_missing() {
  local sudo=
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}
