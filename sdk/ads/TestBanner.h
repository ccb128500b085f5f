#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "sdk/ads/BannerPosition.h"

namespace sdk {

// The simulated network's banner: a strip of 1080x150 canvas units at its place on the screen, on a
// canvas of its own that survives scene loads. Created hidden, as a real banner is.
class TestBanner {
 public:
  static constexpr int kSortingOrder = 31000;  // over the game's canvases, under a full-screen ad

  TestBanner(const std::string& adUnitId, BannerPosition position);
  ~TestBanner();
  TestBanner(const TestBanner&) = delete;
  TestBanner& operator=(const TestBanner&) = delete;

  void SetBackgroundColor(const engine::Color& color);
  void Show();
  void Hide();
  bool visible() const;

  BannerPosition position() const { return position_; }
  engine::Canvas* canvas() const { return canvas_.get(); }
  engine::Image* strip() const { return strip_.get(); }

 private:
  BannerPosition position_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Image> strip_;
};

}  // namespace sdk
