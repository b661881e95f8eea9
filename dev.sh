#!/usr/bin/env bash
# Moonshift's one entry point for setting up, building, playing and testing on Debian 12.
#   ./dev.sh play [game options]   install what is missing, build the release of the game, start it
#   ./dev.sh test [PRESET]         install what is missing, build, run every test and check the levels;
#                                  PRESET is debug (the default), asan, release, clang-debug or clang-asan
#   ./dev.sh test fuzz [SECONDS]   build the libFuzzer targets (clang, ASan + UBSan) and run each for
#                                  SECONDS (default 60) on the shipped data and fuzz/regressions/
#   ./dev.sh soak [HOURS]          play the whole game headless at fixed steps for HOURS of game time
#                                  (default 1) under ASan + UBSan, checking the board every frame
#   ./dev.sh smoke                 build the release as play does, start it without a display on a
#                                  fresh save to a screenshot of its first screen (the intro), and fail
#                                  if the picture is blank
#   ./dev.sh package               build the release and its Debian package (build/release/package/*.deb)
#                                  with CPack, check its menu entry and description, unpack it into a
#                                  scratch root and start the game from there to a non-blank screenshot
#   ./dev.sh web [--build-only]    install what is missing, build the game for the browser into build/web/
#                                  and serve it on http://localhost:8080/ (PORT=... for another port)
#   ./dev.sh test web              build the web page and run its tests in Debian's chromium (touch, a
#                                  phone's screen); screenshots go to build/web-shots/
#   ./dev.sh audit                 build the web page and run the standard page audit (Lighthouse, pinned in
#                                  tests/web/) on it as a phone: prints the four scores and the blocking time
#   ./dev.sh lint                  build the debug preset, run clang-tidy (.clang-tidy) over src/, tools/
#                                  and bench/, and over the browser-only sources as the web build compiles
#                                  them, and check every C++ file against .clang-format; fails on any
#                                  finding
# With CI=true every build stops on a compiler warning; otherwise only the debug and asan builds do,
# so that a player's compiler never keeps the game from building.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfribidi-dev libfontconfig-dev nlohmann-json3-dev libsqlite3-dev libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  xvfb xdotool imagemagick sox libsox-fmt-all xdg-utils librsvg2-bin
)
TEST_PRESETS=(debug asan release clang-debug clang-asan)
WEB_PACKAGES=(emscripten chromium nodejs python3-fonttools brotli)
LINT_PACKAGES=(clang-tidy clang-format emscripten)
PACKAGE_PACKAGES=(dpkg-dev desktop-file-utils appstream)

# The packages named, or the build's when none are.
install_missing() {
  local missing=() wanted=("$@")
  ((${#wanted[@]})) || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# At most MOONSHIFT_JOBS jobs (every core by default).
jobs() { echo "${MOONSHIFT_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

configure() {
  local werror=()
  if [ "${CI:-}" = true ]; then werror=(-DMOONSHIFT_WARNINGS_AS_ERRORS=ON); fi
  cmake --preset "$1" "${werror[@]}" >/dev/null
}

# Only the game and its sounds: a player need not wait for the tests, tools and benchmarks.
build_release() {
  install_missing
  configure release
  cmake --build --preset release -j "$(jobs)" --target moonshift
}

# The game, started as a new player would but without a display, must draw its first screen (the
# intro): a flat picture (one colour, or little more than a fade) means it started without drawing it.
#   first_screen WHAT GAME OUT
first_screen() {
  local what=$1 game=$2 out=$3 size=540x960
  local shot="$out/first-screen.png" log="$out/game.log"
  rm -rf "$out" && mkdir -p "$out/save" "$out/cache"
  fail() { [ ! -s "$log" ] || cat "$log" >&2; echo "$what: $*" >&2; exit 1; }
  MOONSHIFT_DATA_HOME="$PWD/$out/save" MOONSHIFT_CACHE_HOME="$PWD/$out/cache" SDL_VIDEODRIVER=dummy \
    timeout 120 "$game" --fixed-step --seed 1 --size "$size" --screenshot "$shot" --at 6 --quit-after 6 >"$log" 2>&1 ||
    fail "the game failed or did not quit (exit $?)"
  [ -s "$shot" ] || fail "no screenshot at $shot"
  local w h colours spread
  read -r w h colours spread < <(identify -format '%w %h %k %[fx:standard_deviation]\n' "$shot") ||
    fail "$shot is not a picture"
  [ "${w}x${h}" = "$size" ] || fail "$shot is ${w}x${h}, not $size"
  [[ "$colours" =~ ^[0-9]+$ ]] && ((colours >= 64)) || fail "$shot has only ${colours:-no} colours"
  awk -v s="$spread" 'BEGIN { exit !(s + 0 >= 0.02) }' || fail "$shot is nearly flat (spread $spread)"
  echo "$what: $shot is ${w}x${h} with $colours colours (spread $spread)"
}

smoke() { first_screen smoke ./build/release/moonshift build/release/smoke; }

# The Debian package: CPack builds it from the release's install rules (dpkg-shlibdeps names the
# libraries it needs); its menu entry and description must pass their validators; unpacked into a
# scratch root, the game there must find its data beside itself and draw its first screen.
package() {
  install_missing
  install_missing "${PACKAGE_PACKAGES[@]}"
  configure release
  cmake --build --preset release -j "$(jobs)" --target moonshift moonshift_sounds moonshift_icons
  rm -rf build/release/package
  (cd build/release && cpack -G DEB --config CPackConfig.cmake)
  local deb root=build/release/package/root
  deb=$(ls build/release/package/*.deb)
  dpkg-deb --info "$deb" | sed -n '/Depends:/p'
  dpkg-deb -x "$deb" "$root"
  desktop-file-validate "$root"/usr/share/applications/*.desktop
  appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
  first_screen package "$root/usr/bin/moonshift" build/release/package/start
  grep -q "^data: $PWD/$root/usr/share/moonshift (beside the game)" build/release/package/start/game.log ||
    { cat build/release/package/start/game.log >&2; echo "package: the game did not read the data beside it" >&2; exit 1; }
  echo "package: $deb"
}

# The browser build: the sounds and the level tool come from the desktop release (the synthesizer runs
# here; the browser tests hold the desktop game's pictures against the page's); the page, its data and
# fonts land in build/web/.
build_web() {
  install_missing
  install_missing "${WEB_PACKAGES[@]}"
  configure release
  cmake --build --preset release -j "$(jobs)" --target moonshift moonshift_sounds moonshift-levels
  NODE_PATH=/usr/share/nodejs configure web
  NODE_PATH=/usr/share/nodejs cmake --build --preset web -j "$(jobs)"
  echo "web: build/web/ is ready (node tests/web/measure.mjs measures what the page downloads)"
}

# playwright-core from the npm registry (npm comes with nodejs), pinned by tests/web/package-lock.json, kept in
# tests/web/node_modules (ignored by git); it drives Debian's chromium.
web_test_packages() {
  if [ ! -d tests/web/node_modules/playwright-core ] || [ ! -d tests/web/node_modules/lighthouse ]; then
    (cd tests/web && npm ci --no-audit --no-fund)
  fi
}

# clang-tidy reads the debug build's compile_commands.json; the build also makes the files the
# sources include. The sources only the browser build compiles (and the browser's side of the others)
# are read from the web preset's database, which configuring it writes, with em++'s own flags.
lint() {
  install_missing
  install_missing "${LINT_PACKAGES[@]}"
  configure debug
  cmake --build --preset debug -j "$(jobs)"
  NODE_PATH=/usr/share/nodejs configure web
  python3 web/lint_database.py build/web/compile_commands.json build/debug/compile_commands.json build/lint-web \
    >/dev/null
  local status=0
  echo "lint: clang-tidy over src/, tools/ and bench/"
  run-clang-tidy -p build/debug -j "$(jobs)" -quiet "^$PWD/(src/|tools/|bench/)" || status=1
  echo "lint: clang-tidy over the browser's sources, as the web build compiles them"
  run-clang-tidy -p build/lint-web -j "$(jobs)" -quiet || status=1
  echo "lint: clang-format --dry-run --Werror"
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
  if ((status)); then echo "lint: findings above" >&2; else echo "lint: clean"; fi
  return "$status"
}

case "${1:-}" in
  play)
    shift
    build_release
    exec ./build/release/moonshift "$@"
    ;;
  web)
    build_web
    if [ "${2:-}" != "--build-only" ]; then
      exec node tests/web/serve.mjs build/web "${PORT:-8080}"
    fi
    ;;
  test)
    if [ "${2:-}" = fuzz ]; then
      install_missing
      configure fuzz
      cmake --build --preset fuzz -j "$(jobs)" --target fuzz_level_file fuzz_scene_data fuzz_replay fuzz_synth \
        fuzz_settings_store
      exec fuzz/run.sh "${3:-60}"
    fi
    preset="${2:-debug}"
    if [ "$preset" = web ]; then
      build_web
      web_test_packages
      exec node --test tests/web/run_tests.mjs
    fi
    [[ " ${TEST_PRESETS[*]} " == *" $preset "* ]] ||
      { echo "unknown test build \"$preset\" (${TEST_PRESETS[*]})" >&2; exit 2; }
    install_missing
    configure "$preset"
    cmake --build --preset "$preset" -j "$(jobs)"
    ctest --preset "$preset" -j "$(jobs)"
    if [ -x "build/$preset/tools/levels/moonshift-levels" ]; then
      "build/$preset/tools/levels/moonshift-levels" check data/levels
      "build/$preset/tools/levels/moonshift-levels" check data/levels/pool --seeds 5
    fi
    ;;
  soak)
    hours="${2:-1}"
    install_missing
    configure clang-asan
    cmake --build --preset clang-asan -j "$(jobs)" --target moonshift-soak
    ASAN_OPTIONS=quarantine_size_mb=8:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      build/clang-asan/tools/soak/moonshift-soak --hours "$hours"
    ;;
  smoke)
    build_release
    smoke
    ;;
  package)
    package
    ;;
  audit)
    build_web
    web_test_packages
    exec node tests/web/audit.mjs
    ;;
  lint)
    lint
    ;;
  *)
    echo "usage: ./dev.sh play [game options] | ./dev.sh test [debug|asan|release|clang-debug|clang-asan|web] |" \
      "./dev.sh test fuzz [SECONDS] | ./dev.sh web [--build-only] | ./dev.sh soak [HOURS] | ./dev.sh smoke |" \
      "./dev.sh package | ./dev.sh audit | ./dev.sh lint" >&2
    exit 2
    ;;
esac
