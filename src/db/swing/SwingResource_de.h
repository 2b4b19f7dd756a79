// SPDX-License-Identifier: MIT
/// \class formwork::db::swing::SwingResource_de
/// SwingResource_de: the German texts of SwingResource, registered as its "_de" variant.
#pragma once

#include "db/BundlesExport.h"
#include "rt/ResourceBundle.h"

namespace formwork::db::swing {

class FORMWORK_DB_BUNDLES_EXPORT SwingResource_de {
public:
    virtual ~SwingResource_de() = default;
    /// The (key, value) entries in table order, built on first use.
    virtual const rt::ResourceBundle::Contents& getContents() const;
};

} // namespace formwork::db::swing
