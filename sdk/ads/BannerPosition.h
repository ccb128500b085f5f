#pragma once

namespace sdk {

// Where the mediation SDK places a banner on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

}  // namespace sdk
