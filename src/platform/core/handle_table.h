// One table of 16-bit handles for every object the layer hands out. A handle names a slot
// and the kind of object in it, so a stale or wrong-kind handle is refused instead of
// followed. Slots are reused round-robin, which keeps a freed value from naming a new object
// for as long as the table has room. Slots live in pages of 256 that exist only while they
// hold an object: a program with a few hundred objects holds a few pages, not all 65,536 slots.
// The last page to empty is kept aside for the next one needed, since the round robin empties a
// page and needs another every few hundred handles of a program that makes and frees a few a tick.
#pragma once

#include "core/objects.h"
#include "platform/types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

struct Object {
    virtual ~Object() = default;
};

class HandleTable {
public:
    // Takes the object and returns its handle value, or 0 when the table is full or an
    // injected fault makes this creation fail (the object is then destroyed).
    WORD add(ObjectKind kind, std::unique_ptr<Object> object);

    // A permanent object (stock objects): never counted, never freed by remove().
    WORD addPermanent(ObjectKind kind, std::unique_ptr<Object> object);

    // The object behind the value when it is alive and of this kind, else null.
    Object* find(WORD value, ObjectKind kind) const;
    template <class T>
    T* get(WORD value, ObjectKind kind) const
    {
        return static_cast<T*>(find(value, kind));
    }

    std::optional<ObjectKind> kindOf(WORD value) const;
    bool isPermanent(WORD value) const;

    // Frees the object; false for a stale, wrong-kind or permanent handle.
    bool remove(WORD value, ObjectKind kind);

    int live(ObjectKind kind) const { return live_[static_cast<std::size_t>(kind)]; }
    // Pages of slots in memory: those that hold an object.
    std::size_t pagesHeld() const;

private:
    struct Slot {
        std::unique_ptr<Object> object;
        ObjectKind kind{};
        bool permanent = false;
    };
    static constexpr std::size_t pageSlots = 0x100;
    struct Page {
        std::array<Slot, pageSlots> slots{};
        int used = 0;
    };
    WORD place(ObjectKind kind, std::unique_ptr<Object> object, bool permanent);
    // The slot of a live object, else null.
    const Slot* occupied(WORD value) const;
    Slot* occupied(WORD value) { return const_cast<Slot*>(std::as_const(*this).occupied(value)); }

    std::array<std::unique_ptr<Page>, 0x10000 / pageSlots> pages_{};
    std::unique_ptr<Page> sparePage_; // empty
    WORD next_ = 1;
    std::array<int, static_cast<std::size_t>(ObjectKind::Count)> live_{};
};

HandleTable& handles();

// Whether this creation of an object of the kind may go ahead (false: an injected fault).
bool creationAllowed(ObjectKind kind);
bool resourceHidden(std::string_view name);

} // namespace platform
