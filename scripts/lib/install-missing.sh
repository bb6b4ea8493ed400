# Sourced by the set-up scripts: installs the Debian packages of a list that
# are not installed yet, with apt as root or through sudo. Quiet and quick when
# everything is there.
#
#   install_missing <name for messages> <package>...

install_missing() {
  local who=$1
  shift
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "$who: installing ${missing[*]}" >&2
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      as_root=(sudo)
    else
      echo "$who: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
      return 1
    fi
  fi

  export DEBIAN_FRONTEND=noninteractive
  # Another set-up may be installing at the same moment: wait for its lock.
  local apt=(apt-get -o DPkg::Lock::Timeout=600)
  "${as_root[@]}" "${apt[@]}" update -qq >/dev/null || echo "$who: apt-get update failed, trying the install anyway" >&2
  "${as_root[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
