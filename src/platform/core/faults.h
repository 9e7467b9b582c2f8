// Fault injection for tests and for the headless host: resources that pretend not to exist
// and object creations that fail, so the system's failure paths can be driven on purpose.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class ObjectKind : unsigned char;

// FindResource treats NAME (matched without regard to case) as absent.
void hideResource(std::string_view name);

// The Nth creation (counting from 1, from now on) of an object of this kind fails.
void failCreation(ObjectKind kind, int nth);

// Parses "KIND:N" as given on the host's command line; false when the text is not valid.
bool failCreationFromText(std::string_view spec);

// Forgets every injected fault and restarts the creation counts.
void clearFaults();

// "KIND COUNT" lines: the creations of each object kind tried so far (failed ones too), so
// that a fault sweep knows which creations to fail.
std::string creationCountsText();

} // namespace platform
