# Sourced by the scripts that run programs of the sanitizer build (the data
# generators during the build included): leak detection on, with the
# suppressions for system libraries, and a stack with every UB report.
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$sanitizer_root/scripts/lib/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# Mesa unloads its driver when a program closes its display, before the leak
# check at exit; what the driver still held would then count as leaked, as no
# loaded library refers to it any more. Loaded with the program, the driver
# stays. Only programs that draw get it in LD_PRELOAD (the soak's game, and
# in the tests those that tests/CMakeLists.txt says): loaded into every process
# it costs some 20 ms a start.
sanitizer_preload=$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -1)
