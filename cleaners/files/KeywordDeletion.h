#pragma once
// The Keyword section's Delete: files, whole folders and registry keys after
// the user saw what else goes with them, values and their data, each
// registry removal after its backup. Nothing goes before every list is
// answered; a folder kept keeps all it holds, and a drive root never goes.
#include "cleaners/files/KeywordSection.h"

namespace nx {

void KeywordDelete(SectionHost& host, KeywordTools& tools);

}  // namespace nx
