# Helpers shared by the cross builds (build-windows, build-web): installing
# Debian packages, unpacking Debian's source packages of the libraries the
# game links, and naming the cache folder they are built into.
# Sourced, not run; callers set -euo pipefail themselves.

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Installs the named Debian packages that are not installed yet.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Debian's source packages come from the same mirror as the binary ones.
source_list=/etc/apt/sources.list.d/pellunato-src.sources
add_source_line() {
  [ -f "$source_list" ] && return
  "${sudo_cmd[@]}" tee "$source_list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  "${sudo_cmd[@]}" apt-get update -qq
}

source_version() {
  apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n 1
}

# Prints a cache folder name made of the given prefix (the recipe and
# toolchain) and the versions of the named source packages.
deps_key_of() {
  local key="$1" p
  shift
  for p in "$@"; do key+="-$p-$(source_version "$p")"; done
  echo "$key" | tr -c 'A-Za-z0-9.+\n-' '_'
}

# Prints the unpacked (Debian-patched) source tree of a package.
unpack_source() {
  local package="$1" work="$2/$1"
  mkdir -p "$work"
  (cd "$work" && apt-get source -qq --only-source "$package" >/dev/null)
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Builds the named source packages one after another into prefix with the
# caller's build_dependency PACKAGE SOURCE PREFIX, unless a finished prefix
# is there already.
build_dependencies() {
  local prefix="$1" work p source
  shift
  [ -f "$prefix/.complete" ] && return
  mkdir -p "$(dirname "$prefix")"
  work="$(mktemp -d "${prefix}.work.XXXXXX")"
  rm -rf "$prefix"
  for p in "$@"; do
    echo "== $p"
    source="$(unpack_source "$p" "$work")"
    [ -n "$source" ] || { echo "apt-get source $p gave no source tree" >&2; exit 1; }
    build_dependency "$p" "$source" "$prefix"
  done
  # A half-built prefix is never mistaken for a finished one.
  touch "$prefix/.complete"
  rm -rf "$work"
}
