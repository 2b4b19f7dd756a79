// SPDX-License-Identifier: MIT
// StreamImageSource: the shared base address and the per-type decoders over the host's images.
#include "db/awt/StreamImageSource.h"

#include "host/Image.h"
#include "rt/Exception.h"
#include "rt/Value.h"
#include "rt/net/InputStream.h"

#include <mutex>

namespace formwork::db::awt {

namespace {

// A function-local static is built on first use, so the lock exists even for a caller running
// during static initialisation.
std::mutex& baseLock() {
    static std::mutex lock;
    return lock;
}

std::string& baseUrl() {
    static std::string url = "file://";
    return url;
}

[[noreturn]] void unsupported(int type) {
    throw rt::IllegalArgumentException("Unsupported image type:" + std::to_string(type));
}

// A size check comes first, so a short or empty stream is refused without reading past its end. A
// type other than GIF is tested as JPEG.
bool hasSignature(const rt::Bytes& bytes, int type) {
    if (type == StreamImageSource::GIF)
        return bytes.size() >= 4 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F' &&
               bytes[3] == '8';
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

} // namespace

std::shared_ptr<host::Image> StreamImageSource::Decoder::decode() {
    rt::Bytes bytes;
    char buf[8192];
    // A count of zero ends the loop, and only the n bytes just read are appended.
    for (std::size_t n; (n = m_in.read(buf, sizeof buf)) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    if (!hasSignature(bytes, m_type))
        throw rt::IOException(m_type == GIF ? "Not a GIF image" : "Not a JPEG image");
    return host::Image::decode(bytes);
}

// The base address is copied now, so a later setBaseUrl does not change this source.
StreamImageSource::StreamImageSource(std::shared_ptr<rt::net::InputStream> in, int type)
    : StreamImageSource(getBaseUrl(), std::move(in), type) {}

StreamImageSource::StreamImageSource(std::string base, std::shared_ptr<rt::net::InputStream> in,
                                     int type)
    : type(type), base(std::move(base)) {
    if (type != GIF && type != JPEG)
        unsupported(type);
    if (!in)
        throw rt::NullPointerException("Image stream is null");
    stream = std::move(in);
}

void StreamImageSource::setBaseUrl(const std::string& url) {
    std::lock_guard lock(baseLock());
    baseUrl() = url;
}

std::string StreamImageSource::getBaseUrl() {
    std::lock_guard lock(baseLock());
    return baseUrl();
}

std::unique_ptr<StreamImageSource::Decoder> StreamImageSource::getDecoder() {
    // Checked again because type is a protected member, which a subclass can change after
    // construction.
    if (type != GIF && type != JPEG)
        unsupported(type);
    return std::make_unique<Decoder>(type, *stream);
}

std::shared_ptr<host::Image> StreamImageSource::produce() {
    // Nothing here rewinds the stream, so a second call reads on from where the first one stopped.
    return getDecoder()->decode();
}

} // namespace formwork::db::awt
