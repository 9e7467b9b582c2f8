// The layer set up as the host sets it up (a virtual screen, the program's resources), with
// the show's loading steps run in the order the frame tick runs them.
#pragma once

#include "assets/catalogue.h"
#include "assets/loader.h"
#include "compose/layout.h"
#include "gdi/display.h"
#include "platform/faults.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/objects.h"
#include "platform/resources.h"
#include "shell/frame_tick.h"
#include "shell/saver_shell.h"

#include <gtest/gtest.h>

class ShowFixture {
public:
    ShowFixture(std::int16_t width, std::int16_t height, int depth = 24)
    {
        platform::clearFaults();
        platform::gdi::initDisplay(width, height, depth);
        appInstance = platform::registerModule(ossivantResources());
        screen = platform::gdi::createWindowDC(0, 0, {RECT{0, 0, width, height}});
        screenRect = RECT{0, 0, width, height};
        screenW = width;
        screenH = height;
        loaderCursor = LoaderCursor{};
        resourcesFailed = 0;
        loading = 1;
        objectsBefore = platform::liveDrawingObjects();
    }

    ~ShowFixture()
    {
        releaseShow();
        platform::gdi::releaseWindowDC(screen);
        platform::clearFaults();
    }

    // What startShow does for the assets: the two contexts, the Canvas bitmap, the probe,
    // the catalogue and the palette.
    void startAssets()
    {
        Canvas = CreateCompatibleDC(screen);
        ScratchDC = CreateCompatibleDC(screen);
        if (!Canvas || !ScratchDC)
            resourcesFailed = 1;
        canvasBitmap = CreateCompatibleBitmap(screen, screenW, screenH);
        if (canvasBitmap)
            canvasPreviousBitmap = SelectObject(Canvas, canvasBitmap);
        else
            resourcesFailed = 1;
        fillLegflxOffsets();
        probeDisplay(screen);
        buildCatalogue();
        buildPalette(screen);
    }

    // Calls loadStep until it reports the end; the number of calls.
    int loadAll()
    {
        for (int call = 1; call <= 100; ++call)
            if (loadStep(screen))
                return call;
        return -1;
    }

    // What the tick does when loading ends, before the repaint.
    void finishLoading()
    {
        computeLayout();
        DirtyRegion = CreateRectRgn(0, 0, 0, 0);
        buildSchematicRegion();
        makeScanLines(screen);
        loading = 0;
    }

    void loadShow()
    {
        startAssets();
        loadAll();
        finishLoading();
    }

    HDC screen;
    int objectsBefore = 0;
};
