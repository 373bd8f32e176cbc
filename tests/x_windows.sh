# Sourced by the end-to-end scripts: finding the programs' windows on the test
# X server with xdotool.

# Waits up to 10 s for a window whose name matches $1; prints its id.
wait_window() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# screenshot FILE [WINDOW]: a picture of the whole screen, or of one window,
# as PNG. xwd reads the pixels in one request; ImageMagick's `import` walks
# the window tree and takes seconds a picture while the game's window is up.
# Fast compression: the pictures are compared, not kept.
screenshot() {
  local which=(-root)
  [ -n "${2:-}" ] && which=(-id "$2")
  xwd -silent "${which[@]}" | convert xwd:- -define png:compression-level=1 "$1"
}
