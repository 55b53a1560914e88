#!/bin/sh
# Installs valfit under a prefix (/usr/local, ~/.local or any other): the
# files of bin/ and share/ beside this script (a Linux archive's folder)
# or in the folder --from names (a build's cmake --install image). It
# makes the folders that are missing and records in
# PREFIX/share/doc/valfit/INSTALLED every file it wrote and every folder
# it made, and writes PREFIX/share/doc/valfit/uninstall, which removes
# exactly those, the folders last made first: a folder that was there
# before stays, empty or not, and one it made stays where another
# program has put a file in it since.
#   ./install.sh [--prefix DIR] [--from DIR]
set -eu
usage="usage: $0 [--prefix DIR] [--from DIR]   (default: /usr/local, from the folder this script is in)"
prefix=/usr/local
from=$(cd "$(dirname "$0")" && pwd)
while [ $# -gt 0 ]; do
  case $1 in
  -h | --help) echo "$usage"; exit 0 ;;
  --prefix | --from)
    [ $# -ge 2 ] && [ -n "$2" ] || { echo "$usage" >&2; exit 2; }
    if [ "$1" = --prefix ]; then prefix=$2; else from=$2; fi
    shift 2 ;;
  *) echo "$usage" >&2; exit 2 ;;
  esac
done
fail() { echo "install.sh: $*" >&2; exit 1; }
[ -d "$from/bin" ] && [ -d "$from/share" ] || fail "$from holds no bin/ and share/ to install"
from=$(cd "$from" && pwd)
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac
doc=share/doc/valfit
[ ! -e "$prefix/$doc/INSTALLED" ] ||
  fail "valfit is installed in $prefix already; remove it first: $prefix/$doc/uninstall"
record=$(mktemp)
trap 'rm -f "$record"' EXIT
# The folders that are missing, the prefix and its parents first, are
# made and recorded.
missing=
p=$prefix
while [ ! -d "$p" ]; do
  missing="$p
$missing"
  p=$(dirname "$p")
done
cd "$from"
{ printf '%s' "$missing"; { find bin share -type d; echo "$doc"; } | LC_ALL=C sort -u | sed "s|^|$prefix/|"; } |
  while IFS= read -r d; do
    if [ ! -d "$d" ]; then
      mkdir -- "$d" || exit 1
      echo "d $d" >>"$record"
    fi
  done || fail "cannot make the folders under $prefix"
find bin share -type f | LC_ALL=C sort | while IFS= read -r f; do
  case $f in bin/*) mode=755 ;; *) mode=644 ;; esac
  rm -f -- "$prefix/$f" && cp -- "$f" "$prefix/$f" && chmod "$mode" "$prefix/$f" || exit 1
  echo "f $prefix/$f" >>"$record"
done || fail "cannot write the files under $prefix"
cat >"$prefix/$doc/uninstall" <<'EOF'
#!/bin/sh
# Removes valfit as install.sh installed it here: each file it wrote, then
# each folder it made, the last made first, where it is empty; a folder
# that was there before the install is not touched.
#   PREFIX/share/doc/valfit/uninstall
set -eu
case ${1-} in -h | --help) echo "usage: PREFIX/share/doc/valfit/uninstall"; exit 0 ;; esac
here=$(cd "$(dirname "$0")" && pwd)
record=$(cat "$here/INSTALLED")
cd /
echo "$record" | sed -n 's/^f //p' | while IFS= read -r f; do rm -f -- "$f"; done
echo "$record" | sed -n 's/^d //p' | sed '1!G;h;$!d' | while IFS= read -r d; do
  rmdir -- "$d" 2>/dev/null || echo "uninstall: $d holds files of another program: kept" >&2
done
EOF
chmod 755 "$prefix/$doc/uninstall"
printf 'f %s\nf %s\n' "$prefix/$doc/INSTALLED" "$prefix/$doc/uninstall" >>"$record"
cp "$record" "$prefix/$doc/INSTALLED"
chmod 644 "$prefix/$doc/INSTALLED"
echo "install.sh: valfit installed in $prefix; to remove it: $prefix/$doc/uninstall"
