#!/usr/bin/env bash
# Writes an MP3 beside every sound of the asset folder, for the browsers that
# cannot decode Ogg Vorbis; same base name, only where the MP3 is missing or
# older than its source. The source is the uncompressed WAV where the build
# keeps one, otherwise the Ogg file, decoded first.
#
# usage: encode_fallback_audio.sh SOUND_FOLDER
set -euo pipefail
folder=${1:?usage: encode_fallback_audio.sh SOUND_FOLDER}
[ -d "$folder" ] || { echo "encode_fallback_audio: no folder $folder" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Variable bit rate: about 130 kb/s for music, enough for short effects.
encode() {
  lame --quiet --noreplaygain -V 5 "$1" "$2.part" && mv "$2.part" "$2"
}

written=0
while IFS= read -r -d '' source; do
  base=${source%.*}
  # A WAV and an Ogg of the same sound: the WAV is the better source.
  if [[ $source == *.ogg && -e $base.wav ]]; then continue; fi
  target=$base.mp3
  [[ -e $target && ! $target -ot $source ]] && continue
  if [[ $source == *.ogg ]]; then
    oggdec --quiet -o "$scratch/decoded.wav" "$source"
    encode "$scratch/decoded.wav" "$target"
  else
    encode "$source" "$target"
  fi
  written=$((written + 1))
done < <(find "$folder" -type f \( -name '*.wav' -o -name '*.ogg' \) -print0)
[ "$written" -eq 0 ] || echo "encode_fallback_audio: $written MP3 files written in $folder"
