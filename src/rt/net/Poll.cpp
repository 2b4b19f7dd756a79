// SPDX-License-Identifier: MIT
// Waiting on several sockets at once, over poll(2).
#include "rt/net/Poll.h"

#include "rt/Exception.h"
#include "rt/net/SocketAddress.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <vector>

namespace formwork::rt::net {

// Waits until a socket has something to report and returns its position in the list, the lowest if
// several do, or -1 on timeout. A negative timeout waits without limit; zero only checks. An
// interrupted wait resumes with the time left.
int waitReadable(std::initializer_list<int> handles, int timeoutMs) {
    std::vector<pollfd> fds;
    for (int h : handles)
        fds.push_back(pollfd{h, POLLIN, 0});
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int wait = timeoutMs;
        if (timeoutMs > 0) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        int n = ::poll(fds.data(), fds.size(), wait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw SocketException(detail::errorText(errno));
        if (n == 0)
            return -1;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Errors and hang-ups count too, since poll reports them unasked.
            if (fds[i].revents != 0)
                return static_cast<int>(i);
        }
    }
}

} // namespace formwork::rt::net
