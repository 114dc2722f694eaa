#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests and runs every test (no display needed): the unit
# tests on Qt's offscreen platform and the Xvfb checks on virtual displays of their own, first
# under the machine's locale and zone, then once more under a Swedish shop's (no second build); then
# every benchmark once on small shops.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh tillvik_suite
export QT_QPA_PLATFORM=offscreen
# One pass of the suite in the locale and zone its arguments set (NAME=value ...). Only the test
# processes take them: this shell started before install-deps.sh made the Swedish locale, and its
# C library would not find it, so it never switches locale itself. The heading is read in the
# tests' own environment: the locale's character set is what the C library made of it there.
run_suite() {
  env "$@" sh -c 'echo "== tests under ${LC_ALL:-${LANG:-the default locale}}" \
    "(character set $(locale charmap 2>/dev/null)), time zone ${TZ:-of the machine} ($(date +%Z))"'
  env "$@" ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 300
}
# Both runs go to the end, so one report shows what fails under either locale.
status=0
run_suite || status=$?
run_suite LANG=sv_SE.UTF-8 LC_ALL=sv_SE.UTF-8 TZ=Europe/Stockholm || status=$?
# Every benchmark built and run once on small shops, so a change that breaks one fails here;
# their times are measured by bench/run-claims.sh, not here.
echo "== benchmarks, one round each on small shops"
bench/smoke.sh || status=$?
exit $status
