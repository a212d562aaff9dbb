# Reads the figures of one benchmark run's output for scripts/bench and prints each as
#   <run> <bench> <figure> <value> <unit>
# (variables: run, bench = the program's name without "bench_").
#
# Two kinds of lines hold figures; lines starting with "#" and other lines are skipped:
# - "<bench> <figure> <value> <unit>" (bench/benchreport.h), taken as they stand;
# - the older "<group>.<name> [words] <value> [words <value>]..." lines, where each value is named
#   after the line's first field and the words before it: "datatables.load shown s 0.71 hidden s
#   0.85" gives load_shown 0.71 s and load_hidden 0.85 s. A unit is a word such as ms, MiB or one
#   with a slash (MB/s), or the name's last part ("apply_ms"); a word joined to a unit by "_" or
#   "-" ("ms_best", "MB/s-median") names the value. A value without a unit of its own takes the
#   one before it on the line ("median ms 4.52 worst 9.50"). Reading stops at a word that opens a
#   parenthesis or ends with a comma: what follows describes the values.

function number(word) { return word ~ /^-?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?$/ }

function unitWord(word) {
    return word ~ /^(ms|s|us|µs|ns|B|kB|KB|kb|MB|mb|GB|KiB|MiB|GiB|fps|Hz|%|percent|count|ratio)$/ \
        || word ~ /\//
}

function statWord(word) { return word ~ /^(best|median|worst|slowest|mean)$/ }

function normalUnit(word) {
    if (word == "percent")
        return "%"
    if (word == "kb" || word == "mb")
        return toupper(substr(word, 1, 1)) "B"
    return word
}

# The unit the name gives: its last part that is one ("apply_ms", "stall_ms_median" -> ms;
# "scrolls_per_s" -> /s), or "" when none is.
function nameUnit(name,    bare, parts, n) {
    bare = name
    sub(/\(.*$/, "", bare)
    n = split(bare, parts, /[._]/)
    for (; n > 1; --n) {
        if (parts[n] == "s" && parts[n - 1] == "per")
            return n > 2 && unitWord(parts[n - 2]) ? normalUnit(parts[n - 2]) "/s" : "/s"
        if (unitWord(parts[n]))
            return normalUnit(parts[n])
    }
    return ""
}

function emit(figure, value, unit) {
    print run, bench, figure, value, unit == "" ? "-" : unit
}

/^#/ { next }

NF == 4 && number($3) && $1 !~ /\./ {
    print run, $1, $2, $3, $4
    next
}

$1 ~ /^[A-Za-z_][A-Za-z0-9_]*\.[^ ]+$/ && NF >= 2 {
    onlyStats = 1
    label = ""
    context = ""
    unit = ""
    lineUnit = ""
    for (i = 2; i <= NF; ++i) {
        word = $i
        if (word ~ /^\(/)
            break
        if (number(word)) {
            if (unit == "")
                unit = lineUnit != "" ? lineUnit : nameUnit($1)
            # "bare median 4.48 worst 10.57": the worst is the bare one's too.
            if (label != "" && onlyStats)
                label = context label
            emit($1 label, word, unit)
            lineUnit = unit
            context = label
            sub(/(_(best|median|worst|slowest|mean))+$/, "", context)
            label = ""
            onlyStats = 1
            unit = ""
            continue
        }
        if (word ~ /,$/)
            break
        parts = split(word, piece, /[_-]/)
        for (p = 1; p <= parts; ++p) {
            part = piece[p]
            if (unitWord(part))
                unit = normalUnit(part)
            if (!unitWord(part) || part == "ratio") {
                label = label "_" part
                if (!statWord(part))
                    onlyStats = 0
            }
        }
    }
}
