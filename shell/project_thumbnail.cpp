#include "shell/project_thumbnail.h"

#include <cmath>

TThumbnailSize ThumbnailSize(int W, int H)
{
    float sw = 1.0f;
    float sh = 1.0f;
    if (W > 180) sw = 180.0f / static_cast<float>(W);
    if (H > 90) sh = 90.0f / static_cast<float>(H);
    const float s = sh < sw ? sh : sw;
    // The integer times the single-precision scale, exact in double; nearbyint rounds halves to
    // the even integer in the default rounding mode.
    const auto scaled = [s](int n) { return static_cast<int>(std::nearbyint(static_cast<double>(n) * static_cast<double>(s))); };
    return {scaled(W), scaled(H)};
}
