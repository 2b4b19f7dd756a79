// SPDX-License-Identifier: MIT
// Private: an Image's pixels and the lock every access holds.
#pragma once

#include "host/Color.h"
#include "host/Image.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <mutex>

namespace formwork::host {

struct Image::Impl {
    mutable std::recursive_mutex lock;
    QImage image;     // null for a broken image
    Color background; // what clearRect fills with on this image's contexts
    bool broken = false;
    // A painter left open on `image` by a batch of drawing (see Graphics::Batch), under `lock`.
    // Whatever else reads, shares or replaces the pixels ends it first (settle).
    QPainter* openPainter = nullptr;

    void settle() {
        if (openPainter) {
            QPainter* p = openPainter;
            openPainter = nullptr;
            p->end();
        }
    }
};

} // namespace formwork::host
