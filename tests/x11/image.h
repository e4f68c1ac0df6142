#pragma once

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

namespace x11_harness {

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Point {
  int x, y;
  friend bool operator==(const Point&, const Point&) = default;
};

// Half-open: covers left … left + width − 1 and top … top + height − 1.
struct Rect {
  int left, top, width, height;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool Contains(const Rect& other) const {
    return other.left >= left && other.right() <= right() && other.top >= top && other.bottom() <= bottom();
  }
  bool Intersects(const Rect& other) const {
    // Rectangles that only touch do not intersect: one with left 0 and width 10 shares no column
    // with one that starts at 10.
    return other.left < right() && left < other.right() && other.top < bottom() && top < other.bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle holding both.
inline Rect Union(const Rect& a, const Rect& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  // Any gap between the two is included: columns 0 to 9 and 20 to 24 give left 0 and width 25.
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

std::ostream& operator<<(std::ostream& out, Point point);
std::ostream& operator<<(std::ostream& out, const Rect& rect);

// An RGB picture, such as a screenshot.
class Image {
 public:
  // The vector value-initialises its pixels, so a new image is black.
  Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  Rgb& At(int x, int y) { return pixels_[Index(x, y)]; }
  // What `part`, which lies within the picture, shows of it, as a picture of its own: one monitor's
  // part of a screenshot of several side by side, say.
  Image Part(const Rect& part) const;

 private:
  // In an image 10 wide, x 3 and y 2 give index 23.
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace x11_harness
