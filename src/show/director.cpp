// The choice after each phase: warning screen, general sweep or the next part of the order.
#include "show/director.h"

#include "assets/catalogue.h"
#include "compose/layout.h"
#include "program/int16.h"
#include "show/random.h"
#include "show/show_state.h"

namespace {

// Once two parts have been shown, each choice has one chance in two of a warning screen; ten
// parts always bring one.
bool warningDue()
{
    if (show.partsSinceWarning < 2)
        return false;
    // The draw comes first, so a random number is used up even when the count of ten decides;
    // swapping the operands would change the later sequence.
    return randomBelow(2) == 0 || show.partsSinceWarning >= 10;
}

std::int16_t takeNextPartId()
{
    show.partsSinceWarning = int16(show.partsSinceWarning + 1);
    show.partsShown = int16(show.partsShown + 1);
    std::int16_t id = show.shuffledOrder[show.nextInOrder];
    show.lastPartId = id;
    show.nextInOrder = int16(show.nextInOrder + 1);
    if (show.nextInOrder == partCapacity)
        show.nextInOrder = 0;
    return id;
}

// currentPart is cleared first, so -1 tells choosePart that no entry of PartTable has this id.
// Neither loop stops at a match, so a later duplicate would win.
void findPieceAndRecord(std::int16_t id)
{
    for (std::int16_t slot = 0; slot < pieceCapacity; ++slot)
        if (SchematicTable.pieces[slot].partId == id)
            show.currentPiece = slot;
    show.currentPart = -1;
    for (std::int16_t index = 0; index < PartTable.count; ++index)
        if (PartTable.parts[index].partId == id)
            show.currentPart = index;
}

} // namespace

void fillShuffledOrder()
{
    // Each place draws again until its value is absent from the places before it, so 0 to
    // partCapacity - 1 each occur once; after 3, 7 a drawn 7 is thrown away.
    for (std::int16_t i = 0; i < partCapacity; ++i) {
        std::int16_t v;
        bool taken;
        do {
            v = randomBelow(partCapacity);
            taken = false;
            for (std::int16_t j = 0; j < i; ++j)
                taken = taken || show.shuffledOrder[j] == v;
        } while (taken);
        show.shuffledOrder[i] = v;
    }
}

void choosePart(HDC)
{
    if (warningDue()) {
        show.partsSinceWarning = 0;
        show.ShowPhase = Warning;
        return;
    }
    // lastPartId is -1 at the start and after a sweep, so the choice that follows either cannot be
    // a sweep.
    if (show.lastPartId != -1 && randomBelow(10) == 0) {
        show.ShowPhase = Scan;
        show.scanStep = ScanSweepStart;
        show.lastPartId = -1;
        return;
    }

    findPieceAndRecord(takeNextPartId());
    const SchematicPiece& piece = SchematicTable.pieces[show.currentPiece];
    layoutAnchors.scanTarget.x = int16(layoutAnchors.schematicOrigin.x + piece.centreX);
    layoutAnchors.scanTarget.y = int16(layoutAnchors.schematicOrigin.y + piece.centreY);
    show.ShowPhase = Scan;
    // Going back to ChoosePart makes the next call take the following id; this one has already
    // been counted and passed over.
    if (show.currentPart == -1 || !PartTable.parts[show.currentPart].frames[0].image)
        show.ShowPhase = ChoosePart;
}
