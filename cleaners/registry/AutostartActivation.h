#pragma once
// Deactivating an autostart entry moves its value from the Run key into the
// section's holding key, so that Windows no longer starts it; activating
// moves it back.
#include "core/Registry.h"
#include "sections/SectionHost.h"

namespace nx {

// On the selected row: a live Run entry (image 14) to its holding key, a
// deactivated one (image 16) back to its Run key. The copy is written before
// the source value goes, so an interrupted move leaves the entry in both
// places, never in neither; a source value no longer holding the row's
// command line is not moved.
void AutostartDeactivate(SectionHost& host, Registry& registry);
void AutostartActivate(SectionHost& host, Registry& registry);

}  // namespace nx
