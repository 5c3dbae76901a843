# Sourced with the words that follow a bench script's own arguments: "loaded" sets loaded=1 (two
# busy loops take both cores), "pipewire" sets server=pipewire (else pulse), "nowm" sets nowm=1
# (click-cpu.sh: no window manager); any other word stops the script with status 2.
loaded="" server=pulse nowm=""
for word in "$@"; do
  case $word in
    loaded) loaded=1 ;;
    pipewire) server=pipewire ;;
    nowm) nowm=1 ;;
    *) echo "$(basename "$0"): unknown word $word" >&2; exit 2 ;;
  esac
done
