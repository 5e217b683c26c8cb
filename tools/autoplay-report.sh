#!/usr/bin/env bash
# Balance report: seeded headless runs played by the autoplay bot, one per
# difficulty, skill and seed, summed up as a Markdown table of what each run
# reached (rounds survived, gold, level, curses suffered, result).
#
#   bash tools/autoplay-report.sh                      # the defaults below
#   DIFFICULTIES="easy hard" SKILLS="0.5 0.9" SEEDS="1 2 3 4" bash tools/autoplay-report.sh
#
# Settings (environment): LEXIDELVE the executable (default: build-rel/lexidelve,
# else build/lexidelve), DIFFICULTIES, SKILLS, SEEDS, FRAMES (the most frames a
# run may take; 60 a second), JOBS (runs at once).
set -euo pipefail
cd "$(dirname "$0")/.."

DIFFICULTIES=${DIFFICULTIES:-"easy medium hard"}
SKILLS=${SKILLS:-"0.3 0.5 0.7 0.9 1.0"}
SEEDS=${SEEDS:-"1 2 3 4 5 6 7 8"}
FRAMES=${FRAMES:-216000}
JOBS=${JOBS:-$(nproc)}
if [[ -z "${LEXIDELVE:-}" ]]; then
  for candidate in build-rel/lexidelve build/lexidelve; do
    [[ -x $candidate ]] && LEXIDELVE=$candidate && break
  done
fi
if [[ -z "${LEXIDELVE:-}" || ! -x "$LEXIDELVE" ]]; then
  echo "autoplay-report: no lexidelve executable; build one (cmake --build build-rel) or set LEXIDELVE" >&2
  exit 2
fi
[[ $FRAMES =~ ^[1-9][0-9]*$ ]] || { echo "autoplay-report: FRAMES must be a positive whole number" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lexidelve-report-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One run: its JSON line lands in a file named after its settings.
run_one() {
  local exe=$1 frames=$2 work=$3 difficulty=$4 skill=$5 seed=$6
  local name="$difficulty-$skill-$seed"
  "$exe" --headless --new-run --difficulty "$difficulty" --autoplay="$skill" --seed "$seed" \
    --frames "$frames" --save-dir "$work/$name" >"$work/$name.json" 2>/dev/null || true
}
export -f run_one

for difficulty in $DIFFICULTIES; do
  for skill in $SKILLS; do
    for seed in $SEEDS; do
      printf '%s %s %s\n' "$difficulty" "$skill" "$seed"
    done
  done
done | xargs -P "$JOBS" -n 3 bash -c 'run_one "$0" "$1" "$2" "$3" "$4" "$5"' "$LEXIDELVE" "$FRAMES" "$work"

# A field of the flat JSON line; empty when the run printed none.
field() { sed -n "s/.*\"$2\":\"\{0,1\}\([^,\"}]*\)\"\{0,1\}[,}].*/\1/p" "$1"; }
# The bot's rune uses: all of them, and how many kinds.
runes() {
  grep -o '"runesUsed":{[^}]*}' "$1" | grep -o ':[0-9]*' | tr -d ':' |
    awk '{ s += $1; k += ($1 > 0) } END { printf "%d (%d kinds)", s, k }'
}

echo "| difficulty | skill | seed | rounds | halls | lives | gold | level | curses | runes used | result |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for difficulty in $DIFFICULTIES; do
  for skill in $SKILLS; do
    for seed in $SEEDS; do
      f="$work/$difficulty-$skill-$seed.json"
      if [[ ! -s $f ]]; then
        echo "| $difficulty | $skill | $seed | - | - | - | - | - | - | no result |"
        continue
      fi
      echo "| $difficulty | $skill | $seed | $(field "$f" rounds) | $(field "$f" halls) | $(field "$f" lives) | $(field "$f" gold) | $(field "$f" level) | $(field "$f" curses) | $(runes "$f") | $(field "$f" result) |"
    done
  done
done

# Per difficulty and skill: the mean rounds survived and gold, and how many runs died.
echo
echo "| difficulty | skill | runs | mean halls | mean gold | mean level | mean curses | dead | escaped | running |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for difficulty in $DIFFICULTIES; do
  for skill in $SKILLS; do
    n=0 halls=0 gold=0 level=0 curses=0 dead=0 escaped=0 running=0
    for seed in $SEEDS; do
      f="$work/$difficulty-$skill-$seed.json"
      [[ -s $f ]] || continue
      n=$((n + 1))
      halls=$((halls + $(field "$f" halls)))
      gold=$((gold + $(field "$f" gold)))
      level=$((level + $(field "$f" level)))
      c=$(field "$f" curses)  # none from a build before the curses
      curses=$((curses + ${c:-0}))
      case $(field "$f" result) in
        dead) dead=$((dead + 1)) ;;
        escaped) escaped=$((escaped + 1)) ;;
        *) running=$((running + 1)) ;;
      esac
    done
    if ((n == 0)); then
      echo "| $difficulty | $skill | 0 | - | - | - | - | - | - | - |"
    else
      awk -v d="$difficulty" -v s="$skill" -v n="$n" -v h="$halls" -v g="$gold" -v l="$level" -v c="$curses" \
        -v dead="$dead" -v esc="$escaped" -v run="$running" \
        'BEGIN { printf "| %s | %s | %d | %.1f | %.0f | %.1f | %.1f | %d | %d | %d |\n", d, s, n, h / n, g / n, l / n, c / n, dead, esc, run }'
    fi
  done
done

# Per difficulty and skill: how many runs escaped, and in how many rounds.
echo
echo "| difficulty | skill | runs | escaped | rounds to escape (mean) | fewest | most |"
echo "|---|---|---|---|---|---|---|"
for difficulty in $DIFFICULTIES; do
  for skill in $SKILLS; do
    n=0 rounds=""
    for seed in $SEEDS; do
      f="$work/$difficulty-$skill-$seed.json"
      [[ -s $f ]] || continue
      n=$((n + 1))
      [[ $(field "$f" result) == escaped ]] && rounds="$rounds $(field "$f" rounds)"
    done
    echo "$rounds" | awk -v d="$difficulty" -v s="$skill" -v n="$n" '
      { for (i = 1; i <= NF; i++) { t += $i; if (min == "" || $i < min) min = $i; if ($i > max) max = $i } }
      END {
        if (NF == 0) printf "| %s | %s | %d | 0 | - | - | - |\n", d, s, n
        else printf "| %s | %s | %d | %d | %.1f | %d | %d |\n", d, s, n, NF, t / NF, min, max
      }'
  done
done

# Per difficulty and skill: how many runs held the shop and well escape keys
# at their end, and what the bot bought and threw into wells.
echo
echo "| difficulty | skill | runs | shop key | well key | both | mean purchases | mean tips | mean well throws |"
echo "|---|---|---|---|---|---|---|---|---|"
for difficulty in $DIFFICULTIES; do
  for skill in $SKILLS; do
    n=0 shop=0 well=0 both=0 bought=0 tips=0 throws=0
    for seed in $SEEDS; do
      f="$work/$difficulty-$skill-$seed.json"
      [[ -s $f ]] || continue
      n=$((n + 1))
      s=$(field "$f" shopKey) w=$(field "$f" wellKey)
      shop=$((shop + ${s:-0})) well=$((well + ${w:-0}))
      ((${s:-0} == 1 && ${w:-0} == 1)) && both=$((both + 1))
      bought=$((bought + $(field "$f" purchases))) tips=$((tips + $(field "$f" tips))) throws=$((throws + $(field "$f" wellThrows)))
    done
    if ((n == 0)); then
      echo "| $difficulty | $skill | 0 | - | - | - | - | - | - |"
    else
      awk -v d="$difficulty" -v s="$skill" -v n="$n" -v sk="$shop" -v wk="$well" -v b="$both" -v p="$bought" -v t="$tips" -v w="$throws" \
        'BEGIN { printf "| %s | %s | %d | %d | %d | %d | %.1f | %.1f | %.1f |\n", d, s, n, sk, wk, b, p / n, t / n, w / n }'
    fi
  done
done
