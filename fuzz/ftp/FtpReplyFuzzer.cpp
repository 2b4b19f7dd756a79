// SPDX-License-Identifier: MIT
// libFuzzer target: a whole FtpClient session against a loopback server whose every reply and
// data stream comes from the fuzz input, in chunks separated by 0xFF bytes: the greeting, one per
// command (three for RETR or LIST: preliminary reply, data, final reply), and the next one
// whenever the client waits in silence.
#include "db/awt/FtpClient.h"
#include "rt/Exception.h"
#include "rt/net/InetAddress.h"
#include "rt/net/LineReader.h"
#include "rt/net/Poll.h"
#include "rt/net/ServerSocket.h"
#include "rt/net/Socket.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace formwork;

namespace {

using rt::net::InetAddress;
using rt::net::LineReader;
using rt::net::ServerSocket;
using rt::net::Socket;

// Replies never stall (see serve), so the client's timeout is only a backstop.
constexpr int CLIENT_TIMEOUT_MS = 2000;
constexpr int SERVER_TIMEOUT_MS = 2000;
constexpr int QUIET_MS = 1;

class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) {
        std::string chunk;
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == 0xFF) {
                m_chunks.push_back(std::move(chunk));
                chunk.clear();
            } else {
                chunk += static_cast<char>(data[i]);
            }
        }
        m_chunks.push_back(std::move(chunk));
    }
    std::optional<std::string> next() {
        if (m_next == m_chunks.size())
            return std::nullopt;
        return m_chunks[m_next++];
    }

private:
    std::vector<std::string> m_chunks;
    std::size_t m_next = 0;
};

// "PORT h1,h2,h3,h4,p1,p2" or "EPRT |2|addr|port|": where the client listens.
std::optional<std::pair<std::string, int>> dataAddress(const std::string& cmd) {
    if (cmd.rfind("PORT ", 0) == 0) {
        int n[6];
        if (std::sscanf(cmd.c_str() + 5, "%d,%d,%d,%d,%d,%d", &n[0], &n[1], &n[2], &n[3], &n[4],
                        &n[5]) != 6)
            return std::nullopt;
        return std::make_pair(std::to_string(n[0]) + "." + std::to_string(n[1]) + "." +
                                  std::to_string(n[2]) + "." + std::to_string(n[3]),
                              n[4] * 256 + n[5]);
    }
    if (cmd.rfind("EPRT |2|", 0) == 0) {
        auto bar = cmd.find('|', 8);
        if (bar == std::string::npos)
            return std::nullopt;
        return std::make_pair(cmd.substr(8, bar - 8), std::atoi(cmd.c_str() + bar + 1));
    }
    return std::nullopt;
}

void serve(ServerSocket& listener, Script& script) {
    std::unique_ptr<Socket> control;
    try {
        listener.setSoTimeout(SERVER_TIMEOUT_MS);
        control = listener.accept();
        control->setSoTimeout(SERVER_TIMEOUT_MS);
        LineReader commands(control->getInputStream(), 1 << 20);
        bool open = true;
        // Sends the next chunk; a quiet client gets the next one that holds anything at all.
        auto send = [&](bool skipEmpty = false) {
            while (open) {
                auto chunk = script.next();
                if (!chunk) {
                    control->shutdownOutput();
                    open = false;
                    return;
                }
                if (chunk->empty() && skipEmpty)
                    continue;
                control->write(chunk->data(), chunk->size());
                return;
            }
        };
        send();
        std::optional<std::pair<std::string, int>> data;
        for (;;) {
            // A client that stays quiet waits for the rest of a reply: give it the next chunk.
            if (commands.buffered() == 0 &&
                rt::net::waitReadable({control->nativeHandle()}, QUIET_MS) < 0) {
                send(true);
                continue;
            }
            auto cmd = commands.readLine();
            if (!cmd)
                break;
            if (auto address = dataAddress(*cmd))
                data = address;
            send();
            bool transfer = cmd->rfind("RETR ", 0) == 0 || cmd->rfind("LIST", 0) == 0;
            if (!transfer || !data)
                continue;
            auto payload = script.next();
            try {
                Socket out(data->first, data->second, SERVER_TIMEOUT_MS);
                out.setSoTimeout(SERVER_TIMEOUT_MS);
                if (payload)
                    out.write(payload->data(), payload->size());
            } catch (const rt::Exception&) {
                // The client may have given up on the transfer already.
            }
            data.reset();
            send();
        }
    } catch (const rt::Exception&) {
        // The client hung up or sent something odd: the session is over either way.
    }
}

void step(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Exception&) {
    }
}

void drain(rt::net::LineReader& in, bool lines) {
    if (lines) {
        while (in.readLine()) {
        }
        return;
    }
    char buf[4096];
    while (in.read(buf, sizeof buf) > 0) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    ServerSocket listener(InetAddress::getLoopbackAddress());
    std::thread server([&] { serve(listener, script); });
    {
        std::unique_ptr<db::awt::FtpClient> client;
        step([&] {
            client = std::make_unique<db::awt::FtpClient>("127.0.0.1", listener.getLocalPort(),
                                                          CLIENT_TIMEOUT_MS);
        });
        if (client) {
            auto& c = *client;
            step([&] { c.login(std::string("user"), "password"); });
            step([&] { c.getFileList(); });
            step([&] { c.getDirList(); });
            step([&] { c.chdir("dir"); });
            step([&] { c.getDirList(); });
            step([&] {
                c.setXferMode(db::awt::FtpClient::ASCII);
                drain(*c.getFile("text"), true);
            });
            step([&] {
                c.setXferMode(db::awt::FtpClient::BINARY);
                drain(*c.getFile("binary"), false);
            });
            step([&] {
                // Left unread: the next command abandons it.
                auto in = c.getFile("abandoned");
                c.chdir("..");
            });
            step([&] { c.quit(); });
        }
    }
    server.join();
    return 0;
}
