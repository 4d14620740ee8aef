#!/bin/sh
# tools/balance-report plays a small range and writes one page that holds its plots as images
# of its own (nothing fetched), with the list of the patterns the oracle could not beat; a
# missing executable stops it with a word on how to build one.
# Usage: BalanceReportRun.sh TOOL TARVO_EXECUTABLE
set -u
tool=$1
tarvo=$2
. "$(dirname "$0")/../../scripts/run-support.sh"

"$tool" --tarvo "$tarvo" --levels 1-2 --attempts 2 --chain 3 --jobs 4 --out "$work/pages/report.html" \
    2>"$work/log" || fail "the report failed"
page="$work/pages/report.html"  # in a folder the tool makes
images=$(grep -o '<img ' "$page" | wc -l)
[ "$images" -ge 5 ] || fail "$images plots in the page"
grep -q 'src="http' "$page" && fail "the page fetches something"
for heading in "Win rate by level" "Level duration" "Waves and lines" "run of consecutive levels" \
    "Patterns the oracle could not beat"; do
    grep -q "$heading" "$page" || fail "no '$heading'"
done

"$tool" --tarvo "$work/nothing" --out "$work/none.html" 2>"$work/log" && fail "ran without tarvo"
grep -q "build it" "$work/log" || fail "no word on building tarvo"
echo "ok"
