#pragma once
// The size at which the project list draws a picture's thumbnail.

struct TThumbnailSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TThumbnailSize&) const = default;
};

// A W x H picture fitted into 180 x 90 with its proportions kept, never enlarged. The scale is a
// single-precision quotient and the products are rounded to the nearest integer, halves to the
// even one, so 181 x 91 gives 179 x 90.
TThumbnailSize ThumbnailSize(int W, int H);
