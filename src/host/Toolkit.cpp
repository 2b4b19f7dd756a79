// Toolkit: screen facts, image factories that never throw, and font measures.
#include "host/Toolkit.h"

#include "host/Image.h"
#include "host/ImageObserver.h"
#include "host/PrintJob.h"
#include "host/detail/QtBridge.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

namespace formwork::host {

Toolkit& Toolkit::getDefaultToolkit() {
    static Toolkit toolkit;
    return toolkit;
}

std::shared_ptr<Image> Toolkit::getImage(const std::string& pathOrUrl) {
    try {
        return Image::fromUrl(pathOrUrl);
    } catch (const std::exception&) {
        return Image::createBroken();
    }
}

std::shared_ptr<Image> Toolkit::createImage(std::span<const std::uint8_t> bytes) {
    try {
        return Image::decode(bytes);
    } catch (const std::exception&) {
        return Image::createBroken();
    }
}

std::shared_ptr<Image> Toolkit::createImage(std::span<const std::uint8_t> bytes, int offset,
                                            int length) {
    if (offset < 0 || length < 0 || std::size_t(offset) + std::size_t(length) > bytes.size()) {
        return Image::createBroken();
    }
    return createImage(bytes.subspan(std::size_t(offset), std::size_t(length)));
}

bool Toolkit::prepareImage(const Image* img, int, int, ImageObserver*) {
    return true;
}

int Toolkit::checkImage(const Image* img, int, int, ImageObserver*) {
    if (img == nullptr || img->isError()) {
        return ImageObserver::ERROR | ImageObserver::ABORT;
    }
    return ImageObserver::WIDTH | ImageObserver::HEIGHT | ImageObserver::PROPERTIES |
           ImageObserver::ALLBITS;
}

void Toolkit::beep() {
    detail::ensureApplication();
    QApplication::beep();
}

Dimension Toolkit::getScreenSize() {
    detail::ensureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return detail::fromQSize(screen->geometry().size());
}

int Toolkit::getScreenResolution() {
    detail::ensureApplication();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? 96 : int(std::lround(screen->logicalDotsPerInch()));
}

FontMetrics Toolkit::getFontMetrics(const Font& font) {
    return FontMetrics(font);
}

void Toolkit::sync() {
    detail::ensureApplication();
    QGuiApplication::sync();
}

std::unique_ptr<PrintJob> Toolkit::getPrintJob(const std::string& title) {
    return PrintJob::toDefaultPrinter(title);
}

} // namespace formwork::host
