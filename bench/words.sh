# Sourced with the words that follow a bench script's own arguments: "loaded" sets loaded=1 (two
# busy loops take both cores), "pipewire" sets server=pipewire (else pulse); any other word stops
# the script with status 2.
loaded="" server=pulse
for word in "$@"; do
  case $word in
    loaded) loaded=1 ;;
    pipewire) server=pipewire ;;
    *) echo "$(basename "$0"): unknown word $word" >&2; exit 2 ;;
  esac
done
