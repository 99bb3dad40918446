#include "pc/ega.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(Ega, DefaultPaletteAfterReset) {
  auto state = std::make_unique<pc::EgaState>();
  pc::ResetAdapter(*state);
  EXPECT_EQ(state->palette[6], 20);
  EXPECT_EQ(state->sequencer[pc::kSeqMapMask], 0x0F);
  EXPECT_EQ(state->graphics[pc::kGcBitMask], 0xFF);
}

}  // namespace
