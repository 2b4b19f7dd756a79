// SPDX-License-Identifier: MIT
// ModelIcons: glyphs drawn as pixel predicates, a small GIF writer (uncompressed LZW, one
// transparent colour) and JPEG through the host image encoder; encoded once, then kept.
#include "db/swing/models/ModelIcons.h"

#include "host/Color.h"
#include "host/Image.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace formwork::db::swing::models {

namespace {

// Turns a resource path into the bytes of an encoded image. ModelIcons::find() looks the path up
// in table(), which gives a glyph and a set; on the first request draw() samples covers() once per
// pixel and encodes the result as GIF or JPEG. The bytes stay in a map shared by all callers under
// a mutex, so later requests get the same vector. table() is the one list of paths, and names()
// reads it too.
enum class Glyph { First, Prev, Next, Last, Undo, New, Delete, Save, SaveAll, Find, Retrieve };

// The set decides everything but the shape: pixel size, colours and file format. A rollover set
// differs from its plain set in glyph colour alone.
enum class Set { Big, BigRollover, Small, SmallRollover, Classic, ClassicPressed };

struct Entry {
    Glyph glyph;
    Set set;
};

// Whether the glyph covers the point (u, v) of the unit square.
bool covers(Glyph glyph, double u, double v) {
    auto tri = [](double u, double v, double tip, double base) {
        // A triangle pointing from base (x) towards tip (x), spanning v in [0.2, 0.8].
        double t = (u - base) / (tip - base);
        // t is 0 at the base and 1 at the tip, so the sign of tip - base sets the direction, and
        // the half height shrinks from 0.3 to 0. For Prev (tip 0.25, base 0.75), u = 0.5 gives t =
        // 0.5, so v may run from 0.35 to 0.65.
        return t >= 0 && t <= 1 && std::abs(v - 0.5) <= 0.3 * (1 - t);
    };
    auto box = [](double u, double v, double x0, double y0, double x1, double y1) {
        return u >= x0 && u <= x1 && v >= y0 && v <= y1;
    };
    auto ring = [](double u, double v, double cx, double cy, double r0, double r1) {
        double d = std::hypot(u - cx, v - cy);
        return d >= r0 && d <= r1;
    };
    switch (glyph) {
    case Glyph::First:
        return box(u, v, 0.2, 0.2, 0.3, 0.8) || tri(u, v, 0.3, 0.8);
    case Glyph::Prev:
        return tri(u, v, 0.25, 0.75);
    case Glyph::Next:
        return tri(u, v, 0.75, 0.25);
    case Glyph::Last:
        return box(u, v, 0.7, 0.2, 0.8, 0.8) || tri(u, v, 0.7, 0.2);
    case Glyph::Undo:
        // Swapping u and v turns the triangle upright: its tip is at v = 0.2, which is up because
        // rows are counted downwards. The ring is cut off above v = 0.4 to leave room for it.
        return (ring(u, v, 0.5, 0.55, 0.2, 0.3) && v >= 0.4) || tri(v, u, 0.2, 0.45);
    case Glyph::New:
        return box(u, v, 0.25, 0.15, 0.75, 0.85) && !box(u, v, 0.33, 0.23, 0.67, 0.77);
    case Glyph::Delete:
        return (std::abs(u - v) < 0.08 || std::abs(u + v - 1) < 0.08) && box(u, v, .2, .2, .8, .8);
    case Glyph::Save:
        return box(u, v, 0.2, 0.2, 0.8, 0.8) && !box(u, v, 0.32, 0.24, 0.68, 0.45);
    case Glyph::SaveAll:
        return (box(u, v, 0.1, 0.1, 0.6, 0.6) && !box(u, v, 0.2, 0.15, 0.5, 0.3)) ||
               (box(u, v, 0.4, 0.4, 0.9, 0.9) && !box(u, v, 0.5, 0.45, 0.8, 0.6));
    case Glyph::Find:
        // The handle starts at u = 0.58, just inside the ring's outer edge on the diagonal (0.42 +
        // 0.24 * 0.707, about 0.59), so the two parts join.
        return ring(u, v, 0.42, 0.42, 0.15, 0.24) ||
               (std::abs(u - v) < 0.07 && u > 0.58 && u < 0.85);
    case Glyph::Retrieve:
        // The ring loses its upper right quarter, and the arrow head pointing right takes up part
        // of that gap.
        return (ring(u, v, 0.5, 0.5, 0.2, 0.3) && !(u > 0.5 && v < 0.5)) || tri(u, v, 0.85, 0.55);
    }
    return false;
}

// ---- GIF -----------------------------------------------------------------------------------

// Palette index per pixel: 0 transparent, 1 glyph.
std::vector<std::uint8_t> encodeGif(int w, int h, const std::vector<std::uint8_t>& pixels,
                                    host::Color glyph) {
    std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    // GIF stores 16-bit numbers low byte first: 24 becomes 0x18, 0x00.
    auto word = [&](int v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    word(w);
    word(h);
    // The low three bits hold 7, which means 2^(7+1) = 256 entries, so the loop below has to write
    // exactly that many colour triplets.
    out.push_back(0xF7); // global table of 256 colours
    out.push_back(0);
    out.push_back(0);
    for (int i = 0; i < 256; ++i) {
        host::Color c = i == 1 ? glyph : host::Color::white;
        out.push_back(static_cast<std::uint8_t>(c.getRed()));
        out.push_back(static_cast<std::uint8_t>(c.getGreen()));
        out.push_back(static_cast<std::uint8_t>(c.getBlue()));
    }
    // Graphic control: colour 0 is transparent.
    for (std::uint8_t b : {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00})
        out.push_back(b);
    out.push_back(0x2C);
    word(0);
    word(0);
    word(w);
    word(h);
    out.push_back(0);
    out.push_back(8); // LZW minimum code size

    // Every pixel as a literal 9-bit code, with a clear code often enough that the code width
    // never grows.
    std::vector<std::uint8_t> data;
    // Codes are packed from the lowest bit up. Fewer than 8 bits are left over between calls, so
    // acc holds at most 7 + 9 = 16. The opening clear code 256 emits 0x00 and leaves a single 1
    // bit; a pixel of 1 then lands at bit 1 and emits 0x03.
    std::uint32_t acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= static_cast<std::uint32_t>(c) << bits;
        bits += 9;
        while (bits >= 8) {
            data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    // Both values follow from the minimum code size of 8: clear is 1 << 8, end is the next one,
    // and a decoder's own entries start at 258.
    constexpr int CLEAR = 256, END = 257;
    int sinceClear = 0;
    code(CLEAR);
    for (std::uint8_t p : pixels) {
        // A decoder adds an entry for each code after the first one following a clear. 250 pixels
        // add 249 entries, 258 to 506, which stays below 512, where it would start reading 10-bit
        // codes. A larger limit must respect that bound.
        if (sinceClear == 250) {
            code(CLEAR);
            sinceClear = 0;
        }
        code(p);
        ++sinceClear;
    }
    code(END);
    // The end code rarely finishes on a byte boundary; the remaining bits go out in a last byte
    // padded with zeros.
    if (bits > 0)
        data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
    // Image data is cut into blocks led by a one-byte length, hence at most 255 bytes each. A 24
    // by 24 icon has 576 pixels, 3 clears and 1 end code, 5220 bits or 653 bytes, giving blocks of
    // 255, 255 and 143.
    for (size_t at = 0; at < data.size(); at += 255) {
        size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    // A block of length zero ends the image data; 0x3B then closes the file.
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

std::vector<std::uint8_t> draw(const Entry& e) {
    bool classic = e.set == Set::Classic || e.set == Set::ClassicPressed;
    int size = (e.set == Set::Small || e.set == Set::SmallRollover) ? 16 : classic ? 20 : 24;
    if (!classic) {
        bool rollover = e.set == Set::BigRollover || e.set == Set::SmallRollover;
        std::vector<std::uint8_t> pixels(static_cast<size_t>(size * size));
        // Pixels are sampled at their centres and stored row by row, the order encodeGif() emits
        // them in. At size 24, x runs from about 0.021 to 0.979 in unit coordinates.
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                pixels[static_cast<size_t>(y * size + x)] =
                    covers(e.glyph, (x + 0.5) / size, (y + 0.5) / size) ? 1 : 0;
        }
        return encodeGif(size, size, pixels,
                         rollover ? host::Color(64, 128, 255) : host::Color(0, 0, 160));
    }
    // The classic set: a grey face, darker and shifted by a pixel while pressed.
    bool pressed = e.set == Set::ClassicPressed;
    auto image = host::Image::create(size, size);
    int shift = pressed ? 1 : 0;
    // JPEG has no transparency, so the face colour is painted wherever the glyph is not.
    std::uint32_t face = pressed ? 0xFF808080u : 0xFFC0C0C0u;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Subtracting the shift moves the glyph right and down. In the pressed image x = 0
            // samples u = -0.025, outside every shape, so the exposed edge shows the face.
            bool on = covers(e.glyph, (x - shift + 0.5) / size, (y - shift + 0.5) / size);
            image->setRGB(x, y, on ? 0xFF000000u : face);
        }
    }
    return image->encode("JPEG", 95);
}

// Built on the first call and handed out only as const, so find() can search it before taking its
// lock.
const std::map<std::string, Entry>& table() {
    static const std::map<std::string, Entry> entries = [] {
        std::map<std::string, Entry> m;
        // Only bigR and smallR may be null, meaning that no such file exists; the other names are
        // appended to a string unchecked.
        struct Row {
            Glyph glyph;
            const char* big;
            const char* bigR;
            const char* small;
            const char* smallR;
            const char* classic;
            const char* classicPressed;
        };
        // The names become map keys letter for letter, so their uneven capitals ("First" but
        // "last") matter to a lookup.
        const Row rows[] = {
            {Glyph::First, "firstBig", "firstBigR", "firstSmall", nullptr, "First", "Firstd"},
            {Glyph::Prev, "prevBig", "prevBigR", "prevSmall", "prevSmallR", "Prev", "Prevd"},
            {Glyph::Next, "nextBig", "nextBigR", "nextSmall", "nextSmallR", "Next", "Nextd"},
            {Glyph::Last, "lastBig", "lastBigR", "lastSmall", nullptr, "last", "lastd"},
            {Glyph::Undo, "undoBig", nullptr, "undoSmall", nullptr, "Clear", "Cleard"},
            {Glyph::New, "newBig", nullptr, "newSmall", nullptr, "New", "Newd"},
            {Glyph::Delete, "deleteBig", nullptr, "deleteSmall", nullptr, "Delete", "Deleted"},
            {Glyph::Save, "saveBig", nullptr, "saveSmall", nullptr, "Save", "Saved"},
            {Glyph::SaveAll, "saveallBig", nullptr, "saveallSmall", nullptr, "SaveAll", "SaveAlld"},
            {Glyph::Find, "findBig", nullptr, "findSmall", nullptr, "query", "queryd"},
            {Glyph::Retrieve, "retrieveBig", nullptr, "retrieveSmall", nullptr, "retrieve",
             "retrieved"},
        };
        const std::string base = ModelIcons::PACKAGE_PATH;
        for (const Row& r : rows) {
            m[base + "blue/" + r.big + ".gif"] = {r.glyph, Set::Big};
            if (r.bigR)
                m[base + "blue/" + r.bigR + ".gif"] = {r.glyph, Set::BigRollover};
            m[base + "blueS/" + r.small + ".gif"] = {r.glyph, Set::Small};
            if (r.smallR)
                m[base + "blueS/" + r.smallR + ".gif"] = {r.glyph, Set::SmallRollover};
            m[base + r.classic + ".jpg"] = {r.glyph, Set::Classic};
            m[base + r.classicPressed + ".jpg"] = {r.glyph, Set::ClassicPressed};
        }
        return m;
    }();
    return entries;
}

} // namespace

// An unknown path returns null before a slot is made for it. Drawing happens under the lock, so
// concurrent callers cannot encode the same icon twice. Slots are never erased or replaced once
// filled, so the returned pointer stays good while the program runs; the map keeps ownership.
const std::vector<std::uint8_t>* ModelIcons::find(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<std::vector<std::uint8_t>>> made;
    auto it = table().find(path);
    if (it == table().end())
        return nullptr;
    std::lock_guard guard(lock);
    // The slot is created empty. If draw() throws, it stays null and the next request tries again.
    auto& slot = made[path];
    if (!slot)
        slot = std::make_unique<std::vector<std::uint8_t>>(draw(it->second));
    return slot.get();
}

// Paths come out in the map's sorted order, and no image is drawn for them.
std::vector<std::string> ModelIcons::names() {
    std::vector<std::string> out;
    for (const auto& [name, entry] : table())
        out.push_back(name);
    return out;
}

} // namespace formwork::db::swing::models
