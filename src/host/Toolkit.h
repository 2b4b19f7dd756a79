// Toolkit: the process-wide access point to the windowing system: screen facts, images, font
// measures and the beep.
#pragma once

#include "host/Dimension.h"
#include "host/FontMetrics.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace formwork::host {

class Image;
class PrintJob;

class Toolkit {
public:
    static Toolkit& getDefaultToolkit();

    // Never throws: an image that cannot be read or decoded comes back broken (Image::isError).
    std::shared_ptr<Image> getImage(const std::string& pathOrUrl);
    std::shared_ptr<Image> createImage(const std::string& pathOrUrl) { return getImage(pathOrUrl); }
    std::shared_ptr<Image> createImage(std::span<const std::uint8_t> bytes);
    std::shared_ptr<Image> createImage(std::span<const std::uint8_t> bytes, int offset, int length);

    // Images decode at once: prepareImage is always true and checkImage reports ALLBITS (or
    // ERROR|ABORT for a broken image).
    bool prepareImage(const Image* img, int w, int h, class ImageObserver* observer);
    int checkImage(const Image* img, int w, int h, class ImageObserver* observer);

    void beep();
    Dimension getScreenSize();
    // Dots per inch of the primary screen (96 under the offscreen platform).
    int getScreenResolution();
    FontMetrics getFontMetrics(const class Font& font);
    // Flushes pending window-system drawing.
    void sync();
    // A job on the default printer; throws IOException as PrintJob::toDefaultPrinter.
    std::unique_ptr<PrintJob> getPrintJob(const std::string& title);

private:
    Toolkit() = default;
};

} // namespace formwork::host
