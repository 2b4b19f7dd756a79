// SPDX-License-Identifier: MIT
// ImageViewer: building the image from the column's bytes, fetching a new one into the column,
// and drawing it.
#include "db/awt/ImageViewer.h"

#include "binding/Name.h"
#include "db/awt/ByteArrayInputStream.h"
#include "db/awt/ProjectionBeanHelper.h"
#include "db/awt/StreamImageSource.h"
#include "db/awt/detail/UrlReader.h"
#include "host/Applet.h"
#include "host/Container.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "host/MediaTracker.h"
#include "host/Toolkit.h"
#include "rt/Exception.h"

#include <iostream>

namespace formwork::db::awt {

namespace {

// The "printed as a stack trace" of the viewer's failures.
void printTrace(const std::exception& e) {
    rt::printException(e, std::cout);
    std::cout.flush();
}

} // namespace

// Until addNotify runs, the false flag makes setData park values instead of building images from
// them.
ImageViewer::ImageViewer() : m_Helper(std::make_unique<ProjectionBeanHelper>(*this)) {
    setIsAdded(false);
}

ImageViewer::ImageViewer(const std::string& base) : ImageViewer() {
    setBaseUrl(base);
}

ImageViewer::~ImageViewer() {
    m_Helper->dispose();
    // paint reads the image: the peer goes while it still exists.
    removeNotify();
}

void ImageViewer::setBaseUrl(const std::string& url) {
    StreamImageSource::setBaseUrl(url);
}

void ImageViewer::addNotify() {
    host::Canvas::addNotify();
    host::Container* parent = getParent();
    // The climb stops at the nearest applet or, failing one, at the topmost container, so the cast
    // that follows decides whether there is a code base to take.
    while (parent && !dynamic_cast<host::Applet*>(parent) && parent->getParent())
        parent = parent->getParent();
    if (auto* applet = dynamic_cast<host::Applet*>(parent))
        StreamImageSource::setBaseUrl(applet->getCodeBase());
    binding::BeanValue parked;
    {
        // Setting the flag and taking the parked value under one lock leaves no gap: a value from
        // another thread is either parked in time to be taken here or sees the flag and goes its
        // normal way. setData is called only after the lock is released.
        std::lock_guard lock(m_lock);
        m_IsAdded = true;
        // Applied once: shown again after a later removal and re-adding it would be the image
        // of a record long left.
        parked = std::move(m_Value);
        m_Value = binding::BeanValue();
    }
    if (!parked.isNull())
        setData(parked);
}

bool ImageViewer::isAdded() {
    std::lock_guard lock(m_lock);
    return m_IsAdded;
}

void ImageViewer::setIsAdded(bool added) {
    std::lock_guard lock(m_lock);
    m_IsAdded = added;
}

std::shared_ptr<host::Image> ImageViewer::getImage() {
    std::lock_guard lock(m_lock);
    return m_Image;
}

void ImageViewer::setImage(std::shared_ptr<host::Image> image) {
    std::lock_guard lock(m_lock);
    m_Image = std::move(image);
}

int ImageViewer::getImageType() {
    std::lock_guard lock(m_lock);
    return m_ImageType;
}

void ImageViewer::setImageType(int type) {
    std::lock_guard lock(m_lock);
    m_ImageType = type;
}

// The type is only recorded. buildImage hands the toolkit the bytes alone, so the JPEG noted for a
// PNG does not affect how it is decoded.
void ImageViewer::setImageType(const rt::Bytes& data) {
    if (data.size() < 3)
        throw rt::IndexOutOfBoundsException("Image data of " + std::to_string(data.size()) +
                                            " byte(s) is too short to tell its type");
    bool gif = data[0] == 'G' && data[1] == 'I' && data[2] == 'F';
    setImageType(gif ? StreamImageSource::GIF : StreamImageSource::JPEG);
}

bool ImageViewer::isLoaded() {
    std::lock_guard lock(m_lock);
    return m_IsLoaded;
}

void ImageViewer::setIsLoaded(bool loaded) {
    std::lock_guard lock(m_lock);
    m_IsLoaded = loaded;
}

std::shared_ptr<ByteArrayInputStream> ImageViewer::getInputStream() {
    std::lock_guard lock(m_lock);
    return m_InputStream;
}

void ImageViewer::setInputStream(std::shared_ptr<ByteArrayInputStream> stream) {
    std::lock_guard lock(m_lock);
    m_InputStream = std::move(stream);
}

std::optional<rt::Bytes> ImageViewer::getOutputStream() {
    std::lock_guard lock(m_lock);
    return m_OutputStream;
}

void ImageViewer::setDisplayOption(bool displayWhileLoading) {
    std::lock_guard lock(m_lock);
    m_displayWhileLoading = displayWhileLoading;
}

rt::Bytes ImageViewer::convertInputStreamToOutputStream(rt::net::InputStream& in) {
    rt::Bytes out;
    char buf[8192];
    try {
        // A read may return less than a full buffer, and only 0 ends the loop. With full reads,
        // 20000 bytes arrive as 8192, 8192 and 3616.
        for (std::size_t n; (n = in.read(buf, sizeof buf)) > 0;)
            out.insert(out.end(), buf, buf + n);
    } catch (const std::exception& e) {
        throw rt::MalformedURLException(e.what());
    }
    return out;
}

bool ImageViewer::buildImage(rt::net::InputStream* in,
                             const std::function<void(const std::exception&)>& report) {
    setIsLoaded(false);
    setImage(nullptr);
    bool built = false;
    try {
        rt::Bytes bytes;
        if (in)
            bytes = convertInputStreamToOutputStream(*in);
        if (!bytes.empty()) {
            setImageType(bytes);
            std::shared_ptr<host::Image> image = host::Toolkit::getDefaultToolkit().createImage(
                std::span<const std::uint8_t>(bytes));
            // The toolkit hands back a broken image for bytes it cannot decode; showing nothing
            // and keeping such bytes would pass a bad image off as loaded.
            if (!image || image->isError())
                throw rt::IOException("Unsupported or corrupt image data");
            bool waitForIt;
            {
                std::lock_guard lock(m_lock);
                m_Data = bytes;
                m_OutputStream = std::move(bytes);
                m_InputStream = std::make_shared<ByteArrayInputStream>(m_Data);
                waitForIt = !m_displayWhileLoading;
            }
            setImage(image);
            if (waitForIt)
                loadImage(image.get());
            setIsLoaded(true);
            built = true;
        }
    } catch (const std::exception& e) {
        report(e);
        repaint();
        throw rt::MalformedURLException(e.what());
    }
    repaint();
    return built;
}

void ImageViewer::loadImage(host::Image* image) {
    if (!image)
        return;
    host::MediaTracker tracker(this);
    tracker.addImage(image, 0);
    tracker.waitForID(0);
}

std::shared_ptr<ByteArrayInputStream> ImageViewer::fetchImage(const std::string& address) {
    try {
        // Parsing serves only as an early check of the address, and its result is dropped. A
        // malformed address is rethrown without being printed.
        detail::parseUrl(address);
    } catch (const rt::MalformedURLException&) {
        throw;
    } catch (const std::exception&) {
        // well formed but not readable: fetchHTTP reports it
    }
    return fetchHTTP(address);
}

std::shared_ptr<ByteArrayInputStream> ImageViewer::fetchHTTP(const std::string& url) {
    std::unique_ptr<rt::net::InputStream> in;
    try {
        in = detail::openUrl(url);
    } catch (const std::exception& e) {
        printTrace(e);
        throw rt::MalformedURLException(e.what());
    }
    // An address with nothing behind it would otherwise write the bytes kept from an earlier
    // image into this record.
    if (!buildImage(in.get(), printTrace)) {
        rt::IOException empty("No image data at " + url);
        printTrace(empty);
        throw rt::MalformedURLException(empty.getMessage());
    }
    {
        std::lock_guard lock(m_lock);
        m_DataIsCurrent = false;
    }
    // The column's new value comes back as a delivery, which must not build the image again.
    setEnabled(false);
    struct Reenable {
        ImageViewer& v;
        ~Reenable() { v.setEnabled(true); }
    } reenable{*this};
    m_Helper->notifyInputChanged(getData());
    {
        std::lock_guard lock(m_lock);
        m_DataIsCurrent = true;
    }
    return getInputStream();
}

void ImageViewer::clearImage() {
    setIsLoaded(false);
    setImage(nullptr);
    repaint();
    bool current;
    {
        std::lock_guard lock(m_lock);
        current = m_DataIsCurrent;
        // Kept, the bytes of the image cleared would be written back by the next save.
        m_Data.clear();
        m_OutputStream.reset();
        m_InputStream.reset();
    }
    // The bytes kept may be the image of an earlier record (this one's column being null or
    // unreadable): reported, they would be written over this record.
    if (current)
        m_Helper->notifyInputChanged(getData());
}

void ImageViewer::paint(host::Graphics& g) {
    try {
        std::shared_ptr<host::Image> image = getImage();
        if (image)
            g.drawImage(image.get(), 0, 0, this);
        else
            g.clearRect(0, 0, getWidth(), getHeight());
    } catch (const std::exception& e) {
        // Drawn on the event thread: the view's navigator shows what went wrong.
        m_Helper->reportFailure(e);
    }
}

bool ImageViewer::imageUpdate(host::Image*, int, int, int, int, int) {
    // Images are complete when made: nothing more to wait for.
    return false;
}

void ImageViewer::setData(const binding::BeanValue& value) {
    {
        std::lock_guard lock(m_lock);
        if (!m_IsAdded) {
            m_Value = value;
            return;
        }
    }
    if (!isEnabled())
        return;
    m_Helper->runOnEventThread([this, value] {
        bool built = false;
        try {
            // A record's image that cannot be shown is reported where the user looks: the
            // view's navigator, from the event thread nobody called.
            auto report = [this](const std::exception& e) { m_Helper->reportFailure(e); };
            if (!value.isObject() && value.value().kind() == rt::Value::Kind::Bytes) {
                ByteArrayInputStream in(value.value().asBytes());
                built = buildImage(&in, report);
            } else {
                buildImage(nullptr, report);
            }
        } catch (const rt::MalformedURLException&) {
            // already reported
        }
        std::lock_guard lock(m_lock);
        m_DataIsCurrent = built;
    });
}

binding::BeanValue ImageViewer::getData() {
    std::lock_guard lock(m_lock);
    // An unset m_OutputStream means no image was ever built. After a null or unreadable value the
    // bytes of the last good image are still returned, so a caller that writes them back has to
    // check m_DataIsCurrent first, as clearImage does.
    if (!m_OutputStream)
        return binding::BeanValue();
    return binding::BeanValue(*m_OutputStream);
}

// --- Binding properties -------------------------------------------------------------------------

void ImageViewer::setBinding(binding::RelationView* rv, const std::string& projection) {
    m_Helper->setBinding(rv, projection);
}

std::string ImageViewer::getProjection() {
    return m_Helper->getProjection();
}

void ImageViewer::setProjection(const std::string& projection) {
    m_Helper->setProjection(projection);
}

binding::RelationView* ImageViewer::getRelationView() {
    return m_Helper->getRelationView();
}

void ImageViewer::setRelationView(binding::RelationView* rv) {
    m_Helper->setRelationView(rv);
}

void ImageViewer::setTreatBlankAs(const std::string& mode) {
    m_Helper->setTreatBlankAsString(mode);
}

void ImageViewer::setDataBinding(const std::string& binding) {
    // The string is turned into a binding::Name for the helper, and getDataBinding returns the
    // full name of the helper's Name, not a string kept here.
    m_Helper->setDataBinding(binding::Name(binding));
}

std::string ImageViewer::getDataBinding() {
    return m_Helper->getDataBinding().getFullName();
}

void ImageViewer::setDynamicUpdate(bool dynamicUpdate) {
    m_Helper->setDynamicUpdate(dynamicUpdate);
}

bool ImageViewer::getDynamicUpdate() {
    return m_Helper->getDynamicUpdate();
}

} // namespace formwork::db::awt
