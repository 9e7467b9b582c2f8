// Where the 640 x 480 design sits on the real screen, and the drawing aids the show's
// phases share: the figure's region, the region of what changed this tick, the scan lines.
#pragma once

#include "platform/types.h"

#include <cstdint>

constexpr std::int16_t designWidth = 640;
constexpr std::int16_t designHeight = 480;
constexpr std::int16_t leftPanelWidth = 250;
constexpr std::int16_t rightPanelWidth = 318;
constexpr std::int16_t panelHeight = 350;
constexpr std::int16_t titleHeight = 58;
constexpr std::int16_t scanAreaWidth = 102;
constexpr std::int16_t scanAreaHeight = 343;
constexpr std::int16_t scanLineThickness = 5;
constexpr std::int16_t digitColumnWidth = 85;
constexpr std::int16_t digitColumnHeight = 288;
constexpr std::int16_t viewWindowWidth = 280;
constexpr std::int16_t viewWindowHeight = 169;

// Screen positions; negative on a screen smaller than the design.
struct LayoutAnchors {
    POINT origin;
    POINT titlePos;
    POINT leftPanel;
    POINT rightPanel;
    POINT schematicOrigin;
    POINT digitColumn;
    POINT viewWindow;
    POINT upperTextOrigin;
    POINT lowerTextOrigin;
    POINT scanTarget;
};
extern LayoutAnchors layoutAnchors;

extern HRGN DirtyRegion;
extern HRGN SchematicRegion;
extern HBITMAP scanLineV;
extern HBITMAP scanLineH;

// What the show needs of the composition once loading has ended: the layout, the empty
// DirtyRegion, the SchematicRegion and the scan lines.
void prepareComposition(HDC screen);
// Every anchor but scanTarget, and every piece's centre.
void computeLayout();
void buildSchematicRegion();
void makeScanLines(HDC screen);
// Adds the rectangle (right and bottom exclusive) to DirtyRegion; the caller selects
// DirtyRegion as clip again before drawing what depends on it.
void addDirtyRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
// Selects DirtyRegion as the clip of the screen and of the context drawn on.
void clipToDirtyRegion(HDC screen, HDC drawing);
