#pragma once
// The Keyword section's Delete: files, whole folders and registry keys after
// the user saw what else goes with them, values and their data, each
// registry removal after its backup.
#include "cleaners/files/KeywordSection.h"

namespace nx {

void KeywordDelete(SectionHost& host, KeywordTools& tools);

}  // namespace nx
