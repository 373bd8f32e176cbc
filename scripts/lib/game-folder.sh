# Sourced by test and benchmark scripts: `game_folder RUN_DIR` fills the current
# folder as the game expects to find it: the data of the ready-to-run folder
# linked in, and a config.cfg for the test X server's 1280 x 1024 x 24 mode
# with the green background and one module.
game_folder() {
  local item
  for item in game.mnu options.mnu mahjong tex sound; do ln -s "$1/$item" "$item"; done
  printf 'RESOLUTION: 1280 1024 24\nMUSIC VOLUME: 32\nSFX VOLUME: 128\nBACKGROUND: 0\nPLAYLIST: 1\nsound\\lotus.mod\n' > config.cfg
}
