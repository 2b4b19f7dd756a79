// SPDX-License-Identifier: MIT
/// \class formwork::host::ImageObserver
/// ImageObserver: told about an image's progress. Images here decode completely before they are
/// handed out, so drawing never has to wait; the interface stays for code that takes an observer.
#pragma once

#include "host/Export.h"

namespace formwork::host {

class Image;

class FORMWORK_HOST_EXPORT ImageObserver {
public:
    static constexpr int WIDTH = 1;
    static constexpr int HEIGHT = 2;
    static constexpr int PROPERTIES = 4;
    static constexpr int SOMEBITS = 8;
    static constexpr int FRAMEBITS = 16;
    static constexpr int ALLBITS = 32;
    static constexpr int ERROR = 64;
    static constexpr int ABORT = 128;

    virtual ~ImageObserver() = default;
    /// Returns whether more updates are wanted.
    virtual bool imageUpdate(Image* img, int infoflags, int x, int y, int width, int height) = 0;
};

} // namespace formwork::host
