// The Canvas and the ScratchDC: made when the show starts, freed with everything else.
#include "compose/show_canvas.h"

#include "assets/loader.h"
#include "compose/layout.h"
#include "platform/gdi.h"
#include "program/release.h"

// Holds the drawing surfaces and manages their lifetime. setShowScreen has to run before
// createShowCanvas, which takes the bitmap's size from it. A failure to make a surface is only
// flagged in the loader. releaseShow undoes everything, contexts first, and resetShowCanvas then
// merely clears the record.
ShowCanvas showCanvas;

namespace {

void releaseCanvas()
{
    if (showCanvas.ScratchDC) {
        DeleteDC(showCanvas.ScratchDC);
        showCanvas.ScratchDC = HDC{};
    }
    // GDI does not delete a bitmap that is still selected into a context, so the original one goes
    // back in first.
    if (showCanvas.canvasPreviousBitmap) {
        SelectObject(showCanvas.Canvas, showCanvas.canvasPreviousBitmap);
        showCanvas.canvasPreviousBitmap = HBITMAP{};
    }
    deleteObject(showCanvas.canvasBitmap); // made even when the Canvas context was not
    if (showCanvas.Canvas) {
        DeleteDC(showCanvas.Canvas);
        showCanvas.Canvas = HDC{};
    }
}

} // namespace

void setShowScreen(const RECT& client)
{
    showCanvas.screenRect = client;
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    showCanvas.screenW = client.right;
    showCanvas.screenH = client.bottom;
}

void createShowCanvas(HDC screen)
{
    showCanvas.Canvas = CreateCompatibleDC(screen);
    showCanvas.ScratchDC = CreateCompatibleDC(screen);
    if (!showCanvas.Canvas || !showCanvas.ScratchDC)
        loader.resourcesFailed = 1;
    // Made to match the screen, not the Canvas: a new memory context holds a monochrome bitmap,
    // and one made to match it would be monochrome too.
    showCanvas.canvasBitmap = CreateCompatibleBitmap(screen, showCanvas.screenW, showCanvas.screenH);
    if (!showCanvas.canvasBitmap)
        loader.resourcesFailed = 1;
    else
        showCanvas.canvasPreviousBitmap = SelectObject(showCanvas.Canvas, showCanvas.canvasBitmap);
}

void releaseShow()
{
    // The contexts go first, so that none of the objects deleted below is still selected into one.
    releaseCanvas();
    deleteObject(DirtyRegion);
    deleteObject(SchematicRegion);
    deleteObject(scanLineH);
    deleteObject(scanLineV);
    releaseAssets();
}

// Frees nothing; call it only after releaseShow, or the handles are lost.
void resetShowCanvas() { showCanvas = ShowCanvas{}; }
