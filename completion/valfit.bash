# bash completion for valfit: its option words.
_valfit() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  case $cur in
  -*)
    mapfile -t COMPREPLY < <(compgen -W '-all -csv -debug -e24 -e96 -help
      -mix -prod -tab -verbose -version' -- "$cur")
    ;;
  esac
}
complete -F _valfit valfit
