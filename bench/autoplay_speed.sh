#!/usr/bin/env bash
# Autoplay speed and sameness. Runs `zoomix --headless --autoplay` of the release build in a fresh
# data folder, pinned to one core, and prints its wall and CPU time and the game seconds per wall
# second. With --keep DIR it keeps what the run printed and saved (the milestone lines with the
# summary, the player record, achievements, preferences, reminders) in DIR; with --same-as DIR it
# fails unless all of those are byte-identical to a kept run, so a speed change can be shown to
# leave the game's behaviour as it was.
#
#   bench/autoplay_speed.sh --seconds 3600 --keep /tmp/before     # before a change
#   bench/autoplay_speed.sh --seconds 3600 --same-as /tmp/before  # after it
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
zoomix="$root/build/release/zoomix"
seed=42
seconds=3600
core=""
keep=""
same_as=""

usage() {
  echo "usage: bench/autoplay_speed.sh [--seed N] [--seconds S] [--core C] [--keep DIR | --same-as DIR] [--zoomix PROGRAM]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="${2:?--seed wants a number}"; shift 2 ;;
    --seconds) seconds="${2:?--seconds wants a number}"; shift 2 ;;
    --core) core="${2:?--core wants a core number}"; shift 2 ;;
    --keep) keep="${2:?--keep wants a folder}"; shift 2 ;;
    --same-as) same_as="${2:?--same-as wants a folder}"; shift 2 ;;
    --zoomix) zoomix="${2:?--zoomix wants a program}"; shift 2 ;;
    *) usage ;;
  esac
done
[ -x "$zoomix" ] || { echo "autoplay_speed: $zoomix not found (build the release preset)" >&2; exit 1; }
if [ -n "$same_as" ] && [ ! -f "$same_as/milestones.txt" ]; then
  echo "autoplay_speed: $same_as holds no kept run (milestones.txt missing)" >&2
  exit 1
fi
# The last core by default: the one least likely to be busy with a build started before.
[ -n "$core" ] || core=$(( $(nproc) - 1 ))

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Only the milestone lines go to the file compared; the log on stderr carries the times.
/usr/bin/time -f "%e %U" -o "$data/time.txt" \
  taskset -c "$core" "$zoomix" --headless --autoplay --seed "$seed" --seconds "$seconds" \
  --data-dir "$data/save" >"$data/milestones.txt" 2>"$data/log.txt" || {
  echo "autoplay_speed: the run failed; its log:" >&2
  tail -20 "$data/log.txt" >&2
  exit 1
}
read -r wall cpu <"$data/time.txt"
awk -v s="$seconds" -v w="$wall" -v c="$cpu" -v core="$core" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
  printf "autoplay %s game seconds on core %s (load %s): wall %.2f s, CPU %.2f s, %.0f game seconds per wall second (%.0f per CPU second)\n",
    s, core, load, w, c, (w > 0 ? s / w : 0), (c > 0 ? s / c : 0) }'
tail -1 "$data/milestones.txt"

compared=(milestones.txt save/PlayerData.json save/achievement.json save/prefs.json save/notifications.json)
if [ -n "$keep" ]; then
  mkdir -p "$keep/save"
  for f in "${compared[@]}"; do
    [ -f "$data/$f" ] && cp "$data/$f" "$keep/$f"
  done
  echo "kept in $keep"
fi
if [ -n "$same_as" ]; then
  status=0
  for f in "${compared[@]}"; do
    if [ -f "$data/$f" ] && [ -f "$same_as/$f" ]; then
      cmp -s "$data/$f" "$same_as/$f" || { echo "DIFFERS: $f"; diff "$same_as/$f" "$data/$f" | head -10; status=1; }
    elif [ -f "$data/$f" ] || [ -f "$same_as/$f" ]; then
      echo "DIFFERS: $f is in only one of the two runs"; status=1
    fi
  done
  [ $status -eq 0 ] && echo "same as $same_as: milestones, summary and saved files byte-identical"
  exit $status
fi
