#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <string>

#include "scene/scale.h"
#include "x11/image.h"
#include "x11_scene.h"

// The scene in a window of `size`, drawn here as a person expects to see it: the sky wherever no
// item stands, and each item's box with its caption in the font `scale` gives it (full size on a
// screen, smaller in a preview), later items over earlier ones.
QImage ExpectedFrame(const X11Scene& scene, QSize size, const SceneScale& scale = SceneScale::FullSize(kLayoutDpi));

// Where the part of `shot` at `at` first differs from `expected`, described; empty where they are
// the same.
std::string Difference(const x11_harness::Image& shot, const QImage& expected, QPoint at = {});
