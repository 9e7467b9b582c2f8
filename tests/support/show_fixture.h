// The layer set up as the host sets it up (a virtual screen, the program's resources), and the
// program started and its show loaded by the steps the entry and the frame tick run.
#pragma once

#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "compose/show_canvas.h"
#include "gdi/display.h"
#include "host/host.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/resources.h"
#include "program/program.h"
#include "shell/frame_tick.h"
#include "shell/program_state.h"
#include "shell/saver_shell.h"

#include <gtest/gtest.h>

class ShowFixture {
public:
    ShowFixture(std::int16_t width, std::int16_t height, int depth = 24)
    {
        platform::clearFaults();
        platform::gdi::initDisplay(width, height, depth);
        resetProgramState();
        startProgram(platform::registerModule(ossivantResources()));
        screen = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, width, height}});
        setShowScreen(RECT{0, 0, width, height});
        beginLoading();
        objectsBefore = platform::liveDrawingObjects();
    }

    ~ShowFixture()
    {
        releaseShow();
        platform::gdi::releaseWindowDC(screen);
        platform::clearFaults();
    }

    // The show's start at window creation: among its steps the two contexts, the Canvas
    // bitmap, the probe, the catalogue and the palette.
    void startAssets() { startShow(screen); }

    // Calls loadStep until it reports the end; the number of calls.
    int loadAll()
    {
        for (int call = 1; call <= 100; ++call)
            if (loadStep(screen))
                return call;
        return -1;
    }

    // What the tick does when loading ends, before the repaint.
    void finishLoading() { endLoading(screen); }

    void loadShow()
    {
        startAssets();
        loadAll();
        finishLoading();
    }

    HDC screen;
    int objectsBefore = 0;
};
