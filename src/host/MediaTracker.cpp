// SPDX-License-Identifier: MIT
// MediaTracker: images are complete when made, so only broken ones change the answers.
#include "host/MediaTracker.h"

#include "host/Image.h"

#include <algorithm>

namespace formwork::host {

// Keeps a list of image and id pairs and answers queries by asking the tracked images, at that
// moment, whether they are broken. The status calls OR the flags of the matching images together,
// and the isError calls test the ERRORED bit of that result. The check and wait calls never read
// the list or block. m_lock guards each use of the list, so threads may share a tracker.
MediaTracker::MediaTracker(Component* target) : m_target(target) {}

void MediaTracker::addImage(Image* image, int id) {
    // Null is dropped here, which lets the queries dereference stored entries without a test.
    if (image == nullptr) {
        return;
    }
    std::lock_guard guard(m_lock);
    // Duplicates are kept: a broken image added twice under id 1 appears twice in getErrorsID(1).
    m_entries.push_back({image, id});
}

void MediaTracker::addImage(Image* image, int id, int, int) {
    addImage(image, id);
}

void MediaTracker::removeImage(Image* image) {
    std::lock_guard guard(m_lock);
    // Drops the image under every id, duplicates included.
    std::erase_if(m_entries, [&](const Entry& e) { return e.image == image; });
}

void MediaTracker::removeImage(Image* image, int id) {
    std::lock_guard guard(m_lock);
    std::erase_if(m_entries, [&](const Entry& e) { return e.image == image && e.id == id; });
}

int MediaTracker::status(const Image* image) const {
    return image->isError() ? ERRORED : COMPLETE;
}

bool MediaTracker::checkAll() const {
    return true;
}
bool MediaTracker::checkAll(bool) const {
    return true;
}
bool MediaTracker::checkID(int) const {
    return true;
}
bool MediaTracker::checkID(int, bool) const {
    return true;
}

int MediaTracker::statusAll(bool) const {
    std::lock_guard guard(m_lock);
    // No entries give 0. One good and one broken image give 8 | 4 = 12, so callers test bits.
    int s = 0;
    for (const Entry& e : m_entries) {
        s |= status(e.image);
    }
    return s;
}

int MediaTracker::statusID(int id, bool) const {
    std::lock_guard guard(m_lock);
    int s = 0;
    for (const Entry& e : m_entries) {
        if (e.id == id) {
            s |= status(e.image);
        }
    }
    return s;
}

void MediaTracker::waitForAll() {}
bool MediaTracker::waitForAll(long) {
    return true;
}
void MediaTracker::waitForID(int) {}
bool MediaTracker::waitForID(int, long) {
    return true;
}

bool MediaTracker::isErrorAny() const {
    return (statusAll(false) & ERRORED) != 0;
}

bool MediaTracker::isErrorID(int id) const {
    return (statusID(id, false) & ERRORED) != 0;
}

std::vector<Image*> MediaTracker::getErrorsAny() const {
    std::lock_guard guard(m_lock);
    std::vector<Image*> errors;
    for (const Entry& e : m_entries) {
        if (e.image->isError()) {
            errors.push_back(e.image);
        }
    }
    return errors;
}

std::vector<Image*> MediaTracker::getErrorsID(int id) const {
    std::lock_guard guard(m_lock);
    std::vector<Image*> errors;
    for (const Entry& e : m_entries) {
        if (e.id == id && e.image->isError()) {
            errors.push_back(e.image);
        }
    }
    return errors;
}

} // namespace formwork::host
