// SPDX-License-Identifier: MIT
// PixelPool: a few idle frame buffers kept for the next frame of the same size.
#include "host/detail/PixelPool.h"

#include "host/detail/HostRuntime.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace formwork::host::detail {

namespace {

// Below this a buffer is cheap to allocate; above the caps the oldest idle buffers are freed.
constexpr qsizetype kLeastBytes = 256 * 1024;
// Both caps count idle buffers only; memory held by live images is outside them.
constexpr std::size_t kMaxIdle = 6;
constexpr std::size_t kMaxIdleBytes = 48u * 1024 * 1024;
constexpr std::size_t kAlign = 64;

// Serves as an idle entry in the pool and, allocated on the heap, as the cleanup record a QImage
// carries until giveBack.
struct Buffer {
    void* data;
    std::size_t bytes;
};

class Pool {
public:
    // Searches from the newest entry and accepts only an exact size. A reused buffer still holds
    // its former pixels.
    void* take(std::size_t bytes) {
        {
            std::lock_guard lock(m_mutex);
            for (auto it = m_idle.rbegin(); it != m_idle.rend(); ++it) {
                if (it->bytes == bytes) {
                    void* data = it->data;
                    m_idleBytes -= bytes;
                    // base() of a reverse iterator points one past its element, so stepping on
                    // first yields the forward iterator of the match.
                    m_idle.erase(std::next(it).base());
                    return data;
                }
            }
        }
        // aligned_alloc expects a size that is a multiple of the alignment; pooledImage rounds for
        // that.
        return std::aligned_alloc(kAlign, bytes);
    }

    void give(void* data, std::size_t bytes) {
        // Evicted buffers are gathered under the lock but freed after it, so other threads don't
        // wait for free().
        std::vector<void*> freed;
        {
            std::lock_guard lock(m_mutex);
            m_idle.push_back({data, bytes});
            m_idleBytes += bytes;
            // A single buffer above the byte cap evicts all older ones and then itself.
            while (m_idle.size() > kMaxIdle || m_idleBytes > kMaxIdleBytes) {
                freed.push_back(m_idle.front().data);
                m_idleBytes -= m_idle.front().bytes;
                m_idle.erase(m_idle.begin());
            }
        }
        for (void* p : freed)
            std::free(p);
    }

private:
    std::mutex m_mutex;
    std::vector<Buffer> m_idle; // oldest first
    std::size_t m_idleBytes = 0;
};

Pool& pool() {
    static NoDestructor<Pool> instance;
    return instance.get();
}

// Runs when the last QImage sharing the pixels goes away.
void giveBack(void* info) {
    auto* buffer = static_cast<Buffer*>(info);
    pool().give(buffer->data, buffer->bytes);
    delete buffer;
}

bool poolable(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ||
           format == QImage::Format_ARGB32;
}

} // namespace

QImage pooledImage(int width, int height, QImage::Format format) {
    const qsizetype bpl = qsizetype(width) * 4;
    const qsizetype bytes = bpl * height;
    // 256 x 256 pixels take exactly 262144 bytes and are pooled; 256 x 255 falls below the limit
    // and is left to Qt.
    if (width <= 0 || height <= 0 || !poolable(format) || bytes < kLeastBytes ||
        bytes / height != bpl)
        return QImage(width, height, format);
    // Rounds up to a multiple of 64: 1000 x 301 pixels need 1204000 bytes and get 1204032.
    const std::size_t rounded = (std::size_t(bytes) + kAlign - 1) / kAlign * kAlign;
    void* data = pool().take(rounded);
    if (!data)
        return QImage(width, height, format); // null when even Qt finds no memory
    auto* info = new Buffer{data, rounded};
    return QImage(static_cast<uchar*>(data), width, height, bpl, format, giveBack, info);
}

// Makes the copy that writing to a shared image would force, but into a pooled buffer.
void detachPooled(QImage& image) {
    if (image.isNull() || image.isDetached() || !poolable(image.format()))
        return;
    QImage own = pooledImage(image.width(), image.height(), image.format());
    if (own.isNull() || own.bytesPerLine() != image.bytesPerLine())
        return; // QPainter copies it the usual way
    std::memcpy(own.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
    // memcpy moves pixels only, so the scale and densities are carried over separately.
    own.setDevicePixelRatio(image.devicePixelRatio());
    own.setDotsPerMeterX(image.dotsPerMeterX());
    own.setDotsPerMeterY(image.dotsPerMeterY());
    image = std::move(own);
}

} // namespace formwork::host::detail
