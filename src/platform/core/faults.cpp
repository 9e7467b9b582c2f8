/*
 * Decides which resource lookups and object creations are made to fail. One shared state, reached
 * through faults(), holds the hidden names, a creation count for each object kind and the creation
 * numbers due to fail. Requests to fail are stored as absolute numbers on that count, and
 * creationAllowed() advances the count and looks the new number up. The counts and the stored
 * numbers therefore belong together, and clearFaults() resets both at once.
 */
#include "core/faults.h"
#include "core/handle_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <string>

namespace platform {
namespace {

constexpr std::size_t kindCount = static_cast<std::size_t>(ObjectKind::Count);

// In the order of ObjectKind, because a position here is cast to a kind and back. The assertion
// below checks the number of names, not their order.
constexpr std::string_view kindNames[] = {"window", "dc",     "bitmap",   "brush", "font",   "region",      "palette",
                                          "pen",    "global", "resource", "icon",  "cursor", "procinstance"};
static_assert(std::size(kindNames) == kindCount);

std::string folded(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : char(c); });
    return out;
}

// Indexed by kind: every creation of an object asks here.
struct Faults {
    std::set<std::string> hidden;
    std::array<std::set<int>, kindCount> failing; // creation numbers that fail
    std::array<int, kindCount> created{};
};

std::size_t index(ObjectKind kind) { return static_cast<std::size_t>(kind); }

Faults& faults()
{
    static Faults state;
    return state;
}

} // namespace

std::string_view objectKindName(ObjectKind kind) { return kindNames[static_cast<std::size_t>(kind)]; }

std::optional<ObjectKind> objectKindFromName(std::string_view name)
{
    std::string wanted = folded(name);
    for (std::size_t i = 0; i < std::size(kindNames); ++i)
        if (folded(kindNames[i]) == wanted)
            return static_cast<ObjectKind>(i);
    return std::nullopt;
}

void hideResource(std::string_view name) { faults().hidden.insert(folded(name)); }

bool resourceHidden(std::string_view name)
{
    return !faults().hidden.empty() && faults().hidden.count(folded(name)) != 0;
}

void failCreation(ObjectKind kind, int nth)
{
    // With 3 brushes tried so far and nth 2, the number stored is 5, so the fourth succeeds and
    // the fifth fails. Zero and negative values are ignored.
    if (nth > 0)
        faults().failing[index(kind)].insert(faults().created[index(kind)] + nth);
}

bool failCreationFromText(std::string_view spec)
{
    std::size_t colon = spec.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::optional<ObjectKind> kind = objectKindFromName(spec.substr(0, colon));
    std::string_view number = spec.substr(colon + 1);
    int nth = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), nth);
    // The number must use up the whole text: "brush:2" is accepted, while "brush:2x", "brush:" and
    // "brush:0" are refused with nothing stored.
    if (!kind || error != std::errc() || end != number.data() + number.size() || nth <= 0)
        return false;
    failCreation(*kind, nth);
    return true;
}

void clearFaults() { faults() = Faults{}; }

std::string creationCountsText()
{
    std::string text;
    for (std::size_t i = 0; i < std::size(kindNames); ++i)
        text += std::string(kindNames[i]) + " " + std::to_string(faults().created[i]) + "\n";
    return text;
}

bool creationAllowed(ObjectKind kind)
{
    Faults& state = faults();
    // Counted before the test, so a refused creation uses up its number and the next try can
    // succeed.
    int number = ++state.created[index(kind)];
    return !state.failing[index(kind)].contains(number);
}

} // namespace platform
