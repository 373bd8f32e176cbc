/*
 * Runs the setup dialog through an abstract DialogControls, with SetupState carrying the mode
 * table and the last values read between commands. initSetupDialog fills the lists and defaults.
 * setupDialogProc sends each command to a handler. Saving first refreshes the state through
 * updateStatusLine, then builds a SetupConfig from that state and the controls and writes it with
 * writeConfig. selectedMode is checked against displayModes on every use, because it comes
 * straight from the list box.
 */
#include "setup/SetupDialog.h"

#include "setup/SetupConfig.h"

#include <cstdio>

void initSetupDialog(DialogControls& dialog, SetupState& state, const SetupEnvironment& env) {
    // Each module found goes into both lists, so by default the playlist contains every module, in
    // the order the folder lists them.
    for (const std::string& name : findModules(env.soundFolder)) {
        dialog.addString(SetupId::MusicList, name);
        dialog.addString(SetupId::Playlist, name);
    }
    // One pass over one enumeration fills both the list and the table, so line i
    // and entry i always describe the same mode.
    state.displayModes = keptModes(env.enumeratedModes);
    for (const DisplayMode& mode : state.displayModes)
        dialog.addString(SetupId::ModeList, modeLine(mode));
    dialog.setText(SetupId::MusicVolume, "32");
    dialog.setText(SetupId::SoundVolume, "128");
    dialog.select(SetupId::ModeList, 0);
    dialog.setChecked(SetupId::FeltRadio, true);
}

void updateStatusLine(DialogControls& dialog, SetupState& state) {
    // A field holding no number keeps the value read last time, which begins as whatever
    // SetupState starts with.
    state.musicVolumeValue =
        readVolumeField(dialog.text(SetupId::MusicVolume), state.musicVolumeValue);
    state.soundVolumeValue =
        readVolumeField(dialog.text(SetupId::SoundVolume), state.soundVolumeValue);
    // The selection is stored even when there is none (-1). writeConfigFile checks it again
    // instead of trusting this call.
    state.selectedMode = dialog.selection(SetupId::ModeList);
    if (state.selectedMode < 0 ||
        state.selectedMode >= static_cast<std::int32_t>(state.displayModes.size()))
        return;
    dialog.setText(SetupId::StatusLine, statusLine(state.displayModes[state.selectedMode],
                                                   state.musicVolumeValue, state.soundVolumeValue));
}

WriteOutcome writeConfigFile(DialogControls& dialog, const SetupState& state,
                             const SetupEnvironment& env) {
    if (state.selectedMode < 0 ||
        state.selectedMode >= static_cast<std::int32_t>(state.displayModes.size()))
        return WriteOutcome::NoModeSelected;
    SetupConfig config;
    config.mode = state.displayModes[state.selectedMode];
    config.musicVolume = state.musicVolumeValue;
    config.sfxVolume = state.soundVolumeValue;
    config.background =
        backgroundChoice(dialog.checked(SetupId::FeltRadio), dialog.checked(SetupId::WaterRadio),
                         dialog.checked(SetupId::Off));
    for (int line = 0; line < dialog.count(SetupId::Playlist); ++line)
        config.modules.push_back(dialog.itemText(SetupId::Playlist, line));
    // Modules are written in playlist line order, duplicates included.
    return writeConfig(env.configFile, config) ? WriteOutcome::Written : WriteOutcome::Failed;
}

namespace {
void save(DialogControls& dialog, SetupState& state, const SetupEnvironment& env) {
    // The refresh comes first, so the file gets the volumes and mode currently shown, not those
    // from the last Show.
    updateStatusLine(dialog, state);
    if (writeConfigFile(dialog, state, env) == WriteOutcome::Failed) {
        // Standard error first, so the message survives a box that cannot open.
        std::fprintf(stderr, "%s: %s\n", WriteFailedCaption, WriteFailedText);
        if (env.showError)
            env.showError(WriteFailedText, WriteFailedCaption);
        // The dialog ends with SetupWriteFailed instead of Save, so the caller can tell that the
        // file was not written.
        dialog.end(SetupWriteFailed);
        return;
    }
    // A NoModeSelected outcome also ends here as Save, even though nothing was written.
    dialog.end(SetupId::Save);
}

void addSelectedModule(DialogControls& dialog) {
    int line = dialog.selection(SetupId::MusicList);
    if (line < 0)
        return;
    std::string name = dialog.itemText(SetupId::MusicList, line);
    // Selecting the same module again appends another copy to the end of the playlist.
    if (!name.empty())
        dialog.addString(SetupId::Playlist, name);
}

void removeSelectedModule(DialogControls& dialog) {
    int line = dialog.selection(SetupId::Playlist);
    // With nothing selected the playlist stays unchanged.
    if (line >= 0)
        dialog.deleteString(SetupId::Playlist, line);
}
} // namespace

void setupDialogProc(DialogControls& dialog, SetupState& state, const SetupEnvironment& env,
                     int commandId) {
    switch (commandId) {
    case SetupId::Save:
        save(dialog, state, env);
        break;
    case SetupId::Exit:
        dialog.end(SetupId::Exit);
        break;
    case SetupId::Show:
        updateStatusLine(dialog, state);
        break;
    case SetupId::Add:
        addSelectedModule(dialog);
        break;
    case SetupId::Remove:
        removeSelectedModule(dialog);
        break;
    // Commands other than the five listed are ignored and leave the dialog open.
    default:
        break;
    }
}
