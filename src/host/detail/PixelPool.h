// SPDX-License-Identifier: MIT
// Private: recycled pixel buffers for frame-sized images. A component's off-screen frame and its
// screen image trade pixels every frame (the screen adopts the frame, the frame's next drawing
// needs pixels of its own again); taking those from buffers just given back spares the system a
// fresh zeroed mapping, and its page faults, each time. Small images keep Qt's own allocation.
#pragma once

#include <QtGui/QImage>

namespace formwork::host::detail {

// An image of the given size and 32-bit format on a recycled or new buffer; its pixels are
// undefined. The buffer goes back to the pool when the last image sharing it is gone.
QImage pooledImage(int width, int height, QImage::Format format);

// Before drawing on an image that shares its pixels with other images: gives it a copy of its
// own on a pooled buffer (what QPainter would do with a fresh allocation).
void detachPooled(QImage& image);

} // namespace formwork::host::detail
