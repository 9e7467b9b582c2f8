/*
 * Maps a 16-bit value to an owned object: the high byte picks the page and the low byte the slot
 * in it, so 0x1234 is slot 0x34 of page 0x12. Both ways of adding end in place(), which moves
 * next_ on to a free slot, while lookups and removal go through occupied(). A page's used count
 * must match its filled slots, since it decides when the page is given up.
 */
#include "core/handle_table.h"

#include <algorithm>

namespace platform {

WORD HandleTable::add(ObjectKind kind, std::unique_ptr<Object> object)
{
    if (!creationAllowed(kind))
        return 0;
    return place(kind, std::move(object), false);
}

WORD HandleTable::addPermanent(ObjectKind kind, std::unique_ptr<Object> object)
{
    return place(kind, std::move(object), true);
}

WORD HandleTable::place(ObjectKind kind, std::unique_ptr<Object> object, bool permanent)
{
    // At most 65,535 tries, one for each value except 0, so a full table ends the search.
    for (std::size_t tried = 1; tried < 0x10000; ++tried) {
        WORD value = next_;
        // Moves on even when the slot proves taken, and wraps from 0xFFFF to 1 because 0 means no
        // handle.
        next_ = static_cast<WORD>(next_ == 0xFFFF ? 1 : next_ + 1);
        std::unique_ptr<Page>& page = pages_[value / pageSlots];
        if (!page)
            page = sparePage_ ? std::move(sparePage_) : std::make_unique<Page>();
        Slot& slot = page->slots[value % pageSlots];
        if (slot.object)
            continue;
        slot.object = std::move(object);
        slot.kind = kind;
        slot.permanent = permanent;
        ++page->used;
        // Permanent objects fill a slot and keep their page in use, but stay out of the live
        // counts.
        if (!permanent)
            ++live_[static_cast<std::size_t>(kind)];
        return value;
    }
    return 0;
}

const HandleTable::Slot* HandleTable::occupied(WORD value) const
{
    const Page* page = pages_[value / pageSlots].get();
    if (value == 0 || !page || !page->slots[value % pageSlots].object)
        return nullptr;
    return &page->slots[value % pageSlots];
}

Object* HandleTable::find(WORD value, ObjectKind kind) const
{
    const Slot* slot = occupied(value);
    return slot && slot->kind == kind ? slot->object.get() : nullptr;
}

std::optional<ObjectKind> HandleTable::kindOf(WORD value) const
{
    const Slot* slot = occupied(value);
    return slot ? std::optional(slot->kind) : std::nullopt;
}

bool HandleTable::isPermanent(WORD value) const
{
    const Slot* slot = occupied(value);
    return slot && slot->permanent;
}

bool HandleTable::remove(WORD value, ObjectKind kind)
{
    Slot* slot = occupied(value);
    if (!slot || slot->kind != kind || slot->permanent)
        return false;
    // The object may free handles of its own while it is destroyed, so take it out, and its
    // page away once empty, first.
    std::unique_ptr<Object> gone = std::move(slot->object);
    --live_[static_cast<std::size_t>(kind)];
    std::unique_ptr<Page>& page = pages_[value / pageSlots];
    // Any spare page already held is freed here, so at most one empty page is kept. From this
    // point slot may point into a page that is gone.
    if (--page->used == 0)
        sparePage_ = std::move(page);
    gone.reset();
    return true;
}

std::size_t HandleTable::pagesHeld() const
{
    return std::size_t(std::count_if(pages_.begin(), pages_.end(), [](const auto& page) { return page != nullptr; }));
}

HandleTable& handles()
{
    static HandleTable table;
    return table;
}

int liveObjects(ObjectKind kind) { return handles().live(kind); }

int liveDrawingObjects()
{
    int total = 0;
    for (ObjectKind kind : {ObjectKind::DC, ObjectKind::Bitmap, ObjectKind::Brush, ObjectKind::Font, ObjectKind::Region,
                            ObjectKind::Palette, ObjectKind::Pen})
        total += handles().live(kind);
    return total;
}

} // namespace platform
