// The strip effects: each effect is a list of steps, played through one kit
// buffer; the wandering tile alone is driven by the keyboard and chance.
#include "viewer/transition.h"

#include "imaging/virtual_buffer.h"
#include "pc/input/keyboard.h"

namespace viewer {
namespace {

constexpr int kHiddenPage = 1, kVisiblePage = 0;
constexpr int kTileShows = 50, kTileWaitMs = 100, kBlackPairWaitMs = 50;

bool ClosesToBlack(int type, int mode) {
  return mode == CLOSE_TO_BLACK && (type == kFromTheMiddle || type == kToTheMiddle);
}

struct Player {
  TransitionTarget& target;
  imaging::KitBuffer buffer = imaging::kNullBuffer;
  int result = imaging::kKitOk;

  // The step's rectangle of the hidden page into the buffer, then to its place.
  void Copy(const TransitionStep& s) {
    if (result != imaging::kKitOk) return;
    result = imaging::FillBuffer(target.ega, buffer, kHiddenPage, s.x1, s.y1, s.x2, s.y2);
    if (result == imaging::kKitOk) result = imaging::PutBuffer(target.ega, buffer, kVisiblePage, s.to_x, s.to_y, imaging::kPutCopy);
  }
  void Black(const TransitionStep& s) {
    target.graph.SetFillStyle(pc::graph::kSolidFill, 0);
    target.graph.Bar(s.to_x, s.to_y, s.to_x + (s.x2 - s.x1), s.to_y + (s.y2 - s.y1));
  }
  void Wait(int ms) {
    if (ms > 0 && target.delay) target.delay(ms);
  }
};

// The run-time library's generator: a linear congruence on 32 bits.
int NextRandom(std::uint32_t& seed, int range) {
  seed = seed * 134775813u + 1u;
  return static_cast<int>((static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(range)) >> 32);
}

// The tile (0, 0)-(tile_w, tile_h) of the hidden page shown for a moment at
// random places of the visible page, each place given back afterwards,
// until a key waits; the key is not kept.
void WanderTile(Player& p, int tile_w, int tile_h) {
  imaging::KitBuffer saved = imaging::kNullBuffer;
  p.result = imaging::CreateBuffer(350, 200, saved);
  if (p.result != imaging::kKitOk) return;
  p.result = imaging::FillBuffer(p.target.ega, p.buffer, kHiddenPage, 0, 0, tile_w, tile_h);
  std::uint16_t key = 0;
  for (int n = 0; n < kTileShows && p.result == imaging::kKitOk && !pc::keyboard::KeyWaiting(key); ++n) {
    const int px = NextRandom(p.target.random_seed, 530) + 10;
    const int py = NextRandom(p.target.random_seed, 270) + 10;
    p.result = imaging::FillBuffer(p.target.ega, saved, kVisiblePage, px, py, px + tile_w, py + tile_h);
    if (p.result == imaging::kKitOk) p.result = imaging::PutBuffer(p.target.ega, p.buffer, kVisiblePage, px, py, imaging::kPutCopy);
    p.Wait(kTileWaitMs);
    if (p.result == imaging::kKitOk) p.result = imaging::PutBuffer(p.target.ega, saved, kVisiblePage, px, py, imaging::kPutCopy);
  }
  pc::keyboard::Flush();
  imaging::FreeBuffer(saved);
}

}  // namespace

TransitionBuffer TransitionBufferOf(int type) {
  switch (type) {
    case kWholePicture: return {300, 200};
    case kColumnsInwards: return {11, 400};
    case kRisingTop: return {650, 300};
    case kFiveColumnGroups: return {10, 400};
    case kWanderingTile: return {350, 200};
    case kRisingBanner: return {650, 100};
    case kHalvesFromTheMiddle:
    case kFiveBands:
    case kFromTheMiddle:
    case kToTheMiddle:
    case kThreeBandsClosing: return {650, 10};
    default: return {};
  }
}

std::vector<TransitionStep> TransitionSteps(int type, int x, int y, int mode, int w, int h) {
  std::vector<TransitionStep> s;
  // The same rows (or columns) of the hidden page, at the same place of the target area.
  const auto rows = [&](int y1, int y2, int wait = 0) { s.push_back({0, y1, w, y2, x, y + y1, wait}); };
  switch (type) {
    case kWholePicture: s.push_back({0, 0, 248, 160, x, y}); break;
    case kHalvesFromTheMiddle:
      for (int half = 0; half < 2; ++half)
        for (int i = 0; i <= 34; ++i) {
          const int f = 5 * i;
          const int up_x = half == 0 ? 0 : 321, up_x2 = half == 0 ? 320 : 639;
          const int down_x = half == 0 ? 321 : 0, down_x2 = half == 0 ? 639 : 320;
          s.push_back({up_x, 170 - f, up_x2, 175 - f, x + up_x, y + 170 - f});
          s.push_back({down_x, 175 + f, down_x2, 180 + f, x + down_x, y + 175 + f});
        }
      break;
    case kColumnsInwards:
      for (int i = 0; i <= w / 20; ++i) {
        const int g = 10 * i;
        s.push_back({g, 0, g + 10, h, x + g, y});
        s.push_back({w - g - 10, 0, w - g, h, x + w - g - 10, y});
      }
      break;
    case kFiveBands:
      for (int i = 0; i <= h / 5 - 1; ++i)
        for (int j = 0; j <= 4; ++j) s.push_back({0, i + j * h / 5, w, i + (h / 5) * j + 1, x, y + (h / 5) * j + i});
      break;
    case kRisingTop:
      for (int i = 0; i <= 4; ++i) s.push_back({0, 48 - 12 * i, 600, 60, x, y});
      break;
    case kFiveColumnGroups:
      for (int i = 0; i <= 31; ++i)
        for (int j = 0; j <= 4; ++j) {
          const int f = 128 * j + 4 * i;
          s.push_back({f, 0, f + 4, 349, x + f, y});
        }
      break;
    case kFromTheMiddle:
      for (int i = 0; i <= h / 10 - 1; ++i) {
        rows(h / 2 - 5 * i - 5, h / 2 - 5 * i);
        rows(h / 2 + 5 * i, h / 2 + 5 * i + 5);
      }
      break;
    case kToTheMiddle:
      for (int i = 0; i <= h / 10; ++i) {
        rows(5 * i, 5 * i + 5);
        rows(h - 5 * i - 5, h - 5 * i, ClosesToBlack(type, mode) ? kBlackPairWaitMs : 0);
      }
      break;
    case kThreeBandsClosing:
      for (int i = 0; i <= h / 6 - 1; ++i)
        for (int j = 0; j <= 2; ++j) {
          s.push_back({0, i + 2 * j * h / 6, w, i + 2 * j * (h / 6) + 1, x, y + (2 * h / 6) * j + i});
          s.push_back({0, 2 * (j + 1) * h / 6 - i, w, 2 * (j + 1) * (h / 6) - i + 1, x, y + (2 * h / 6) * (j + 1) - i});
        }
      break;
    case kRisingBanner:
      for (int i = 0; i <= 19; ++i) s.push_back({0, 42 - 2 * i, 450, 44, x, y});
      break;
    default: break;
  }
  return s;
}

int PlayTransition(TransitionTarget& target, int type, int x, int y, int mode, int w, int h) {
  const TransitionBuffer size = TransitionBufferOf(type);
  if (size.width == 0) return imaging::kKitOk;
  Player p{target};
  const bool black = ClosesToBlack(type, mode);
  if (black) {
    for (const TransitionStep& s : TransitionSteps(type, x, y, mode, w, h)) {
      p.Black(s);
      p.Wait(s.wait_ms);
    }
    return imaging::kKitOk;
  }
  if (const auto r = imaging::CreateBuffer(size.width, size.height, p.buffer); r != imaging::kKitOk) return r;
  if (type == kWanderingTile) {
    WanderTile(p, x, y);
  } else {
    for (const TransitionStep& s : TransitionSteps(type, x, y, mode, w, h)) {
      p.Copy(s);
      p.Wait(s.wait_ms);
    }
  }
  imaging::FreeBuffer(p.buffer);
  return p.result;
}

}  // namespace viewer
