// SPDX-License-Identifier: MIT
// Applet: URLs, parameters and life-cycle flag.
#include "host/Applet.h"

#include "rt/Secrets.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace formwork::host {

namespace {

// Parameter names are case-insensitive in the host.
std::string key(const std::string& name) {
    std::string k = name;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(k.begin(), k.end(), k.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

} // namespace

Applet::Applet() = default;
Applet::~Applet() = default;

// Returns a copy made under the lock, so the caller's string is unaffected by a later
// setCodeBase().
std::string Applet::getCodeBase() const {
    std::lock_guard lock(m_mutex);
    return m_codeBase;
}

void Applet::setCodeBase(const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_codeBase = url;
}

std::string Applet::getDocumentBase() const {
    std::lock_guard lock(m_mutex);
    return m_documentBase;
}

void Applet::setDocumentBase(const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_documentBase = url;
}

std::string Applet::getParameter(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_params.find(key(name));
    // A missing parameter and one set to "" look the same here; hasParameter() tells them apart.
    return it == m_params.end() ? std::string() : it->second;
}

bool Applet::hasParameter(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    return m_params.count(key(name)) != 0;
}

void Applet::setParameter(const std::string& name, const std::string& value) {
    std::lock_guard lock(m_mutex);
    // "Width" and "WIDTH" fold to one key, so the later call replaces the earlier value.
    m_params[key(name)] = value;
}

void Applet::startApplet() {
    {
        // The inner block frees the mutex before start() runs: std::mutex is not recursive, and an
        // override that calls getParameter() or isActive() would otherwise lock it twice.
        std::lock_guard lock(m_mutex);
        m_active = true;
    }
    start();
}

void Applet::stopApplet() {
    {
        std::lock_guard lock(m_mutex);
        // Cleared before stop(), so an override already sees isActive() return false.
        m_active = false;
    }
    stop();
}

bool Applet::isActive() const {
    std::lock_guard lock(m_mutex);
    return m_active;
}

void Applet::showStatus(const std::string& message) {
    std::cout << rt::maskSecrets(message) << std::endl;
}

} // namespace formwork::host
