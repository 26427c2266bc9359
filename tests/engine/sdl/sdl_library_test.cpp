// SDL is loaded by its sonames when first needed: a library that is missing
// or is not the one named leaves the window and the text off, with an error
// line that names it, and never crashes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdl/SdlLibrary.h"

using engine::sdl::SdlLibrary;

TEST(SdlLibraryLoad, AMissingOrForeignLibraryIsRefusedWithALineThatNamesIt) {
  struct Case {
    const char* sdl;
    const char* ttf;
    const char* logged;
  };
  const Case cases[] = {
      {"libvorple-no-such-library.so.0", SdlLibrary::kTtfSoname, "libvorple-no-such-library.so.0 could not be loaded"},
      {SdlLibrary::kSdlSoname, "libm.so.6", "libm.so.6 has no TTF_"},  // loads, but is not SDL_ttf
  };
  for (const Case& c : cases) {
    engine::CaptureSink lines;
    EXPECT_EQ(SdlLibrary::Load(c.sdl, c.ttf), nullptr) << c.sdl << " " << c.ttf;
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Error, c.logged)) << c.sdl << " " << c.ttf;
  }
  // The real ones have every call engine/sdl makes.
  EXPECT_NE(SdlLibrary::Get(), nullptr);
}
