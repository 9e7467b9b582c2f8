#include "core/handle_table.h"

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
    for (std::size_t tried = 1; tried < slots_.size(); ++tried) {
        WORD value = next_;
        next_ = static_cast<WORD>(next_ == 0xFFFF ? 1 : next_ + 1);
        Slot& slot = slots_[value];
        if (slot.object)
            continue;
        slot.object = std::move(object);
        slot.kind = kind;
        slot.permanent = permanent;
        if (!permanent)
            ++live_[static_cast<std::size_t>(kind)];
        return value;
    }
    return 0;
}

Object* HandleTable::find(WORD value, ObjectKind kind) const
{
    const Slot& slot = slots_[value];
    if (value == 0 || !slot.object || slot.kind != kind)
        return nullptr;
    return slot.object.get();
}

std::optional<ObjectKind> HandleTable::kindOf(WORD value) const
{
    const Slot& slot = slots_[value];
    if (value == 0 || !slot.object)
        return std::nullopt;
    return slot.kind;
}

bool HandleTable::isPermanent(WORD value) const
{
    return value != 0 && slots_[value].object && slots_[value].permanent;
}

bool HandleTable::remove(WORD value, ObjectKind kind)
{
    Slot& slot = slots_[value];
    if (value == 0 || !slot.object || slot.kind != kind || slot.permanent)
        return false;
    // The object may free handles of its own while it is destroyed, so take it out first.
    std::unique_ptr<Object> gone = std::move(slot.object);
    --live_[static_cast<std::size_t>(kind)];
    gone.reset();
    return true;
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
