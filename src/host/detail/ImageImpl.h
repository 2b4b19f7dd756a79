// Private: an Image's pixels and the lock every access holds.
#pragma once

#include "host/Color.h"
#include "host/Image.h"

#include <QtGui/QImage>
#include <mutex>

namespace host {

struct Image::Impl {
    mutable std::recursive_mutex lock;
    QImage image;     // null for a broken image
    Color background; // what clearRect fills with on this image's contexts
    bool broken = false;
};

} // namespace host
