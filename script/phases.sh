# Sourced by script/test: times its phases and prints them as a table when
# the script ends, whether it passed or failed.
#   phase NAME COMMAND [ARG...]   runs COMMAND as the phase NAME and returns
#                                 its status; a phase may run in the
#                                 background (phase NAME COMMAND &)
# The table gives each phase's start from the script's start, its wall time,
# and the processor time of the processes it ran and waited for (user and
# system, of all cores: on a busy machine a fairer measure of a build than
# its wall time); it marks the phase that failed, or that was still running
# at the end.
phases_log=$(mktemp "${TMPDIR:-/tmp}/pelkonv-phases-XXXXXX")
phases_start=$EPOCHREALTIME

# Seconds since the script started, with a tenth.
phases_now() {
  local now=$EPOCHREALTIME
  local tenths=$(( (${now/./} - ${phases_start/./}) / 100000 ))
  printf '%d.%d' $((tenths / 10)) $((tenths % 10))
}

# Processor time, in clock ticks, of this shell's children that have ended
# and been waited for, into phases_ticks (read in this shell: a command
# substitution would read its own).
phases_read_ticks() {
  local stat
  read -r stat </proc/$BASHPID/stat
  stat=${stat##*) }
  set -- $stat
  phases_ticks=$((${14} + ${15}))
}
phases_tick=$(getconf CLK_TCK)

phase() {
  local name=$1 start ticks status=0
  shift
  start=$(phases_now)
  phases_read_ticks
  ticks=$phases_ticks
  printf '%s\t%s\t-\t-\trunning\n' "$name" "$start" >>"$phases_log"
  "$@" || status=$?
  phases_read_ticks
  ticks=$((phases_ticks - ticks))
  printf '%s\t%s\t%s\t%d.%d\t%s\n' "$name" "$start" "$(phases_now)" \
    $((ticks / phases_tick)) $((ticks * 10 / phases_tick % 10)) \
    "$([ "$status" -eq 0 ] && echo ok || echo "FAILED ($status)")" \
    >>"$phases_log"
  return "$status"
}

phases_table() {
  local status=$?
  echo
  echo "== phases (seconds; phases in the background overlap others)"
  printf '%8s %8s %8s  %-10s %s\n' start wall cpu result phase
  # A phase's last line is its end; one with no end was still running.
  awk -F '\t' '
    !($1 in row) { order[++n] = $1 }
    { row[$1] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        split(row[order[i]], f, "\t")
        took = f[3] == "-" ? "-" : sprintf("%.1f", f[3] - f[2])
        printf "%8s %8s %8s  %-10s %s\n", f[2], took, f[4], f[5], f[1]
      }
    }' "$phases_log"
  printf '%8s %8s %8s  %-10s %s\n' "" "$(phases_now)" "" \
    "$([ "$status" -eq 0 ] && echo ok || echo FAILED)" total
  rm -f "$phases_log"
}
trap phases_table EXIT
