// SPDX-License-Identifier: MIT
/// \class formwork::host::Applet
/// Applet: a panel embedded in a host page or browser, with the URLs it was loaded from, its
/// parameters and its life-cycle calls. Whoever embeds it sets the URLs and parameters.
#pragma once

#include "host/Export.h"
#include "host/Panel.h"

#include <map>
#include <mutex>
#include <string>

namespace formwork::host {

class FORMWORK_HOST_EXPORT Applet : public Panel {
public:
    Applet();
    ~Applet() override;

    /// The URL of the directory the applet's code came from ("" when not embedded).
    std::string getCodeBase() const;
    void setCodeBase(const std::string& url);
    /// The URL of the page holding the applet.
    std::string getDocumentBase() const;
    void setDocumentBase(const std::string& url);
    /// A named parameter of the embedding page; "" when it has none (the host gives null).
    std::string getParameter(const std::string& name) const;
    bool hasParameter(const std::string& name) const;
    void setParameter(const std::string& name, const std::string& value);

    /// Life cycle: init once, start/stop as the page shows and hides, destroy at the end.
    virtual void init() {}
    virtual void start() {}
    virtual void stop() {}
    virtual void destroy() {}
    /// start()/stop() keep this flag; embedders call them through these.
    void startApplet();
    void stopApplet();
    bool isActive() const;
    virtual std::string getAppletInfo() const { return {}; }
    /// Shows a line in the embedder's status area; here it goes to standard output, masked
    /// (rt::maskSecrets).
    virtual void showStatus(const std::string& message);

private:
    mutable std::mutex m_mutex;
    std::string m_codeBase;
    std::string m_documentBase;
    std::map<std::string, std::string> m_params;
    bool m_active = false;
};

} // namespace formwork::host
