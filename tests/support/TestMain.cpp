/*
 * Runs every registered Google Test after installing the English texts. Windows builds first
 * refuse to run outside the build tree's test prefix, with exit code 2.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "resources/EnglishTexts.h"
#ifdef _WIN32
#include "tests/wine/TestPrefix.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  if (auto outside = nx::test::OutsideTestPrefix()) {
    std::fprintf(stderr,
                 "Refusing to run: %s.\nThese tests empty the recycle bin and remove settings and files; they run only "
                 "in the build tree's test prefix (scripts/test.sh, or scripts/wine-run PROGRAM).\n",
                 outside->c_str());
    return 2;
  }
#endif
  nx::SetTextSource(&nx::EnglishTexts());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
