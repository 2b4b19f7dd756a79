// SPDX-License-Identifier: MIT
// Test pictures for the image viewer suites: GIFs written here pixel by pixel (so colours are
// exact), JPEG and PNG through the toolkit's encoder, and a loopback HTTP server that serves
// fixed answers by path and records the request lines it got.
#pragma once

#include "host/Color.h"
#include "host/Graphics.h"
#include "host/Image.h"
#include "rt/Value.h"
#include "rt/net/InetAddress.h"
#include "rt/net/ServerSocket.h"
#include "rt/net/Socket.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace imagetest {
using namespace formwork;

// A GIF of up to four colours; pixel(x, y) gives the palette index. LZW codes stay three bits
// wide by clearing the table every two pixels.
template <class Pixel>
rt::Bytes gif(int w, int h, const std::vector<host::Color>& palette, Pixel pixel) {
    rt::Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    auto u16 = [&](int v) {
        out.push_back(std::uint8_t(v & 0xFF));
        out.push_back(std::uint8_t(v >> 8));
    };
    u16(w);
    u16(h);
    out.insert(out.end(), {0x91, 0, 0}); // global table of 4, colour resolution 2 bits
    for (int i = 0; i < 4; ++i) {
        host::Color c = i < int(palette.size()) ? palette[size_t(i)] : host::Color::black;
        out.insert(out.end(), {std::uint8_t(c.getRed()), std::uint8_t(c.getGreen()),
                               std::uint8_t(c.getBlue())});
    }
    out.push_back(0x2C);
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out.push_back(0);
    out.push_back(2); // minimum code size
    std::vector<std::uint8_t> data;
    std::uint32_t acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= std::uint32_t(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data.push_back(std::uint8_t(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    int n = w * h;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0)
            code(4); // clear
        code(pixel(i % w, i / w));
    }
    code(5); // end of information
    if (bits > 0)
        data.push_back(std::uint8_t(acc & 0xFF));
    for (size_t at = 0; at < data.size(); at += 255) {
        size_t len = std::min<size_t>(255, data.size() - at);
        out.push_back(std::uint8_t(len));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + len));
    }
    out.push_back(0);
    out.push_back(0x3B);
    return out;
}

// A w x h GIF, left half `left`, right half `right`.
inline rt::Bytes halvesGif(int w, int h, host::Color left, host::Color right) {
    return gif(w, h, {left, right}, [w](int x, int) { return x < w / 2 ? 0 : 1; });
}

inline rt::Bytes solidEncoded(int w, int h, host::Color c, const std::string& format) {
    auto image = host::Image::create(w, h, c);
    return format == "PNG" ? image->encodePng() : image->encode(format, 95);
}

inline std::string hexLiteral(const rt::Bytes& b) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "X'";
    for (std::uint8_t v : b) {
        s.push_back(digits[v >> 4]);
        s.push_back(digits[v & 15]);
    }
    return s + "'";
}

// Channels within `tolerance` (JPEG is lossy).
inline bool near(host::Color a, host::Color b, int tolerance = 0) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.getRed(), b.getRed()) <= tolerance && d(a.getGreen(), b.getGreen()) <= tolerance &&
           d(a.getBlue(), b.getBlue()) <= tolerance;
}

// Serves `answers` (path -> status and body) over HTTP/1.0 on a loopback port until destroyed.
class HttpServer {
public:
    struct Answer {
        int status = 200;
        rt::Bytes body;
    };

    explicit HttpServer(std::map<std::string, Answer> answers)
        : m_answers(std::move(answers)), m_server(rt::net::InetAddress::getLoopbackAddress(), 0) {
        m_server.setSoTimeout(100);
        m_thread = std::thread([this] { run(); });
    }
    ~HttpServer() {
        m_stop = true;
        m_thread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_server.getLocalPort()) + path;
    }
    std::vector<std::string> requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    void run() {
        while (!m_stop) {
            std::unique_ptr<rt::net::Socket> s;
            try {
                s = m_server.accept();
            } catch (const std::exception&) {
                continue; // the accept timeout: look at m_stop again
            }
            try {
                serve(*s);
            } catch (const std::exception&) {
            }
        }
    }
    void serve(rt::net::Socket& s) {
        s.setSoTimeout(5000);
        std::string head;
        char buf[1024];
        while (head.find("\r\n\r\n") == std::string::npos) {
            std::size_t n = s.read(buf, sizeof buf);
            if (n == 0)
                break;
            head.append(buf, n);
        }
        std::string line = head.substr(0, head.find("\r\n"));
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(head);
        }
        std::string path = line.substr(line.find(' ') + 1);
        path = path.substr(0, path.find(' '));
        auto it = m_answers.find(path);
        Answer answer = it != m_answers.end() ? it->second : Answer{404, {}};
        std::string reply = "HTTP/1.0 " + std::to_string(answer.status) +
                            " Answer\r\nContent-Type: image/gif\r\nContent-Length: " +
                            std::to_string(answer.body.size()) + "\r\n\r\n";
        reply.append(answer.body.begin(), answer.body.end());
        s.write(reply.data(), reply.size());
        s.close();
    }

    std::map<std::string, Answer> m_answers;
    rt::net::ServerSocket m_server;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace imagetest
