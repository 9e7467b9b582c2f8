/*
 * Returns the subsystems' records to their starting values and sets up the instance and section
 * name that later steps read. The reset leaves those two globals and helpMessage unchanged.
 */
#include "shell/program_state.h"

#include "assets/loader.h"
#include "compose/show_canvas.h"
#include "password/password.h"
#include "platform/kernel.h"
#include "program/program.h"
#include "program/resource_ids.h"
#include "settings/settings.h"
#include "shell/frame_tick.h"
#include "shell/saver_shell.h"
#include "show/show_state.h"
#include "sound/sound_effects.h"
#include "text/teletype.h"

void resetProgramState()
{
    settings = Settings{};
    settingOverrides = SettingOverrides{};
    shellStrings = ShellStrings{};
    passwordState = PasswordState{};
    resetShowState();
    resetTeletype();
    resetLoader();
    resetShowCanvas();
    resetSoundEffects();
    resetFailureMarquee();
    resetSaverShell();
}

void startProgram(HINSTANCE instance)
{
    appInstance = instance;
    // Takes at most 39 characters plus the terminating zero.
    LoadString(instance, IDS_SAVER_SECTION, saverSection, sizeof saverSection);
}
