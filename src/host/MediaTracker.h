// SPDX-License-Identifier: MIT
/// \class formwork::host::MediaTracker
/// MediaTracker: waits until a set of images has loaded. Images here are complete when they are
/// made, so every wait returns at once; the tracker still reports broken images as errors.
#pragma once

#include "host/Export.h"

#include <mutex>
#include <vector>

namespace formwork::host {

class Component;
class Image;

class FORMWORK_HOST_EXPORT MediaTracker {
public:
    static constexpr int LOADING = 1;
    static constexpr int ABORTED = 2;
    static constexpr int ERRORED = 4;
    static constexpr int COMPLETE = 8;

    /// The component is the one the images are for; it is only referenced.
    explicit MediaTracker(Component* target);

    /// Images are referenced, not owned: the caller keeps them alive while tracked.
    void addImage(Image* image, int id);
    void addImage(Image* image, int id, int width, int height);
    void removeImage(Image* image);
    void removeImage(Image* image, int id);

    bool checkAll() const;
    bool checkAll(bool load) const;
    bool checkID(int id) const;
    bool checkID(int id, bool load) const;
    int statusAll(bool load) const;
    int statusID(int id, bool load) const;

    void waitForAll();
    /// Returns whether everything finished within ms milliseconds (always true here).
    bool waitForAll(long ms);
    void waitForID(int id);
    bool waitForID(int id, long ms);

    bool isErrorAny() const;
    bool isErrorID(int id) const;
    std::vector<Image*> getErrorsAny() const;
    std::vector<Image*> getErrorsID(int id) const;

    Component* getTarget() const { return m_target; }

private:
    struct Entry {
        Image* image;
        int id;
    };
    int status(const Image* image) const;

    Component* m_target;
    mutable std::recursive_mutex m_lock;
    std::vector<Entry> m_entries;
};

} // namespace formwork::host
